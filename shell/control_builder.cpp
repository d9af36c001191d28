#include "shell/control_builder.h"

#include <QAbstractButton>
#include <QCursor>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <string>
#include <utility>

#include "shell/control_font.h"
#include "shell/flat_button.h"
#include "shell/option_button.h"
#include "shell/picture_box.h"
#include "shell/pictures.h"
#include "shell/roller_view.h"
#include "shell/skin_label.h"
#include "shell/tape_view.h"
#include "shell/twips.h"
#include "shell/window_ports.h"
#include "tape/paper.h"

namespace shell {
namespace {

QColor ColourOf(std::uint32_t rgb) {
  return rgb == kNoColour ? QColor() : QColor::fromRgb(static_cast<QRgb>(0xFF000000u | rgb));
}

QString Text(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

using OnClick = std::function<void(const ControlDef&)>;

// The patch of skin the roller and its line move in: every place a scratch paper puts them
// through a whole cycle of feeds and drops.
QRect RollerPatch(QSize roller, const QRect& line) {
  tape::Paper paper;
  QRect patch;
  const auto take = [&] {
    const tape::PaperGeometry& g = paper.geometry();
    patch |= QRect(QPoint(TwipsToPixels(g.Image2Left), TwipsToPixels(g.Image2Top)), roller);
    patch |= QRect(line.left(), TwipsToPixels(g.Line1Y1), line.width(), 1);
  };
  take();
  for (int feed = 0; feed < 12; ++feed) {
    paper.AdvancePaper();
    take();
    paper.Timer1_Timer();
    take();
  }
  return patch;
}

RollerView* BuildRoller(const ControlDef& image2, QWidget* window) {
  const ControlDef& line1 = *FindControl("Line1");
  const QRect line = TwipsRect(line1.left, line1.top, line1.width, line1.height);
  const QPixmap roller = Picture(Text(image2.picture));
  auto* view = new RollerView(Picture(QStringLiteral("face.png")), roller, line.left(), line.width(),
                              ColourOf(line1.text), window);
  view->setGeometry(RollerPatch(roller.deviceIndependentSize().toSize(), line));
  return view;
}

QWidget* BuildControl(const ControlDef& def, QWidget* window, WindowControls& out, const OnClick& onClick) {
  const QRect place = TwipsRect(def.left, def.top, def.width, def.height);
  QWidget* w = nullptr;
  switch (def.kind) {
    case ControlKind::FlatButton: {
      auto* b = new FlatButton(ColourOf(def.face),
                               def.picture.empty() ? QPixmap() : Picture(Text(def.picture)), window);
      b->setText(Text(def.caption));
      QObject::connect(b, &QAbstractButton::clicked, window, [onClick, &def] { onClick(def); });
      w = b;
      break;
    }
    case ControlKind::SystemButton: {
      auto* b = new QPushButton(Text(def.caption), window);
      b->setAutoDefault(false);
      QObject::connect(b, &QAbstractButton::clicked, window, [onClick, &def] { onClick(def); });
      out.Command1 = b;
      w = b;
      break;
    }
    case ControlKind::Label: {
      auto* l = new SkinLabel(ColourOf(def.text), ColourOf(def.face), window);
      l->setCaption(Text(def.caption));
      l->setOnClick([onClick, &def] { onClick(def); });
      if (def.id == ControlId::Readout) {
        l->setAlignment(Qt::AlignRight);
        out.Readout = l;
      } else if (def.id == ControlId::Label1) {
        out.Label1 = l;
      } else if (def.id == ControlId::lblmemoflag) {
        out.lblmemoflag = l;
      } else if (def.id == ControlId::Label7) {
        l->setBorder(true);
      } else if (def.id == ControlId::Label5) {
        l->setCursor(QCursor(Picture(QStringLiteral("hand.png")), 9, 1));
      }
      w = l;
      break;
    }
    case ControlKind::TextBox:
      out.Text1 = new TapeView(window);
      w = out.Text1;
      break;
    case ControlKind::OptionButton: {
      auto* o = new OptionButton(Text(def.caption), ColourOf(def.face), window);
      out.Option1.push_back(o);
      w = o;
      break;
    }
    case ControlKind::Picture: {
      if (def.id == ControlId::Image2) {
        out.Image2 = BuildRoller(def, window);
        return out.Image2;
      }
      auto* p = new PictureBox(Picture(Text(def.picture)), window);
      if (def.id == ControlId::Image1) out.Image1 = p;
      if (def.id == ControlId::Image3) out.Image3 = p;
      if (def.id == ControlId::Image4) out.Image4 = p;
      w = p;
      break;
    }
    case ControlKind::Line:
      // drawn by the roller's view (Image2)
      return nullptr;
    case ControlKind::Shape:
      w = new Decoration(Qt::black, window);
      break;
    case ControlKind::Timer:
      return nullptr;
  }
  if (def.kind != ControlKind::TextBox && def.font.face != Face::Window) w->setFont(ControlFont(def.font));
  if (def.id == ControlId::CopyButton) {
    w->setToolTip(QString::fromUtf8("Copiar para área de transferência"));
  }
  w->setGeometry(place);
  // Label7 is sized to fit its text.
  if (def.id == ControlId::Label7) static_cast<SkinLabel*>(w)->setAutoSize(true);
  return w;
}

void SetTabOrder(const WindowPorts& registry) {
  std::vector<std::pair<int, QWidget*>> order;
  for (const ControlDef& def : MainWindowControls()) {
    QWidget* w = registry.Widget({std::string(def.name), def.index});
    if (w == nullptr) continue;
    const bool focusable = def.kind == ControlKind::FlatButton || def.kind == ControlKind::SystemButton ||
                           def.kind == ControlKind::TextBox || def.kind == ControlKind::OptionButton;
    if (!focusable) {
      w->setFocusPolicy(Qt::NoFocus);
      continue;
    }
    // A key that is no tab stop still takes the focus when clicked or when the program moves it.
    w->setFocusPolicy(def.tabStop ? Qt::StrongFocus : Qt::ClickFocus);
    order.emplace_back(def.tabIndex, w);
  }
  std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1].second, order[i].second);
  if (!order.empty()) order.front().second->setFocus(Qt::OtherFocusReason);
}

}  // namespace

WindowControls BuildControls(QWidget* window, WindowPorts& registry, const OnClick& onClick) {
  std::vector<const ControlDef*> defs;
  for (const ControlDef& def : MainWindowControls()) defs.push_back(&def);
  // Children made later lie above: the skin first, the drawn controls from the bottom of their
  // stacking order up, then the buttons, the text box and the option buttons above them all.
  std::stable_sort(defs.begin(), defs.end(), [](const ControlDef* a, const ControlDef* b) {
    const auto layer = [](const ControlDef* d) { return d->stack == 0 ? 1000 : 100 - d->stack; };
    return layer(a) < layer(b);
  });
  WindowControls out;
  for (const ControlDef* def : defs) {
    QWidget* w = BuildControl(*def, window, out, onClick);
    if (w == nullptr) continue;
    registry.Register({std::string(def->name), def->index}, w);
    w->setObjectName(def->index < 0 ? Text(def->name)
                                    : QStringLiteral("%1(%2)").arg(Text(def->name)).arg(def->index));
  }
  SetTabOrder(registry);
  // The display paints the glass beneath its figures itself.
  out.Readout->setBackdrop(Picture(QStringLiteral("face.png")).copy(out.Readout->geometry()));
  // What changes at every key goes to the top of the stack, keeping its order among what it
  // overlaps (the error and memory labels over the display): the window looks for siblings
  // stacked above a changed control before each repaint, and nothing else overlaps these.
  for (QWidget* w : std::initializer_list<QWidget*>{out.Readout, out.Label1, out.lblmemoflag, out.Image2, out.Text1}) {
    w->raise();
  }
  return out;
}

}  // namespace shell
