#include "shell/control_builder.h"

#include <QAbstractButton>
#include <QCursor>
#include <QPushButton>
#include <QRadioButton>
#include <string>

#include "shell/accessibility.h"
#include "shell/control_font.h"
#include "shell/flat_button.h"
#include "shell/option_button.h"
#include "shell/picture_box.h"
#include "shell/pictures.h"
#include "shell/roller_view.h"
#include "shell/skin_label.h"
#include "shell/tape_view.h"
#include "shell/tool_tip.h"
#include "shell/twips.h"
#include "shell/window_ports.h"
#include "tape/paper.h"
#include "window/moving_parts.h"
#include "window/shortcuts.h"

namespace shell {
namespace {

using windowdef::ControlDef;
using windowdef::ControlId;
using windowdef::ControlKind;

QColor ColourOf(std::uint32_t rgb) {
  return rgb == windowdef::kNoColour ? QColor() : QColor::fromRgb(static_cast<QRgb>(0xFF000000u | rgb));
}

QString Text(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

// The skin: the picture of Image1, which covers the whole window.
QPixmap SkinPicture() { return Picture(Text(windowdef::Row(windowdef::ControlId::Image1).picture)); }

using OnClick = std::function<void(const ControlDef&)>;

RollerView* BuildRoller(const ControlDef& image2, QWidget* window) {
  const QRect line = ToQRect(windowdef::LineAt(tape::PaperGeometry{}));
  const QPixmap roller = Picture(Text(image2.picture));
  auto* view = new RollerView(SkinPicture(), roller, line.left(), line.width(),
                              ColourOf(windowdef::Row(windowdef::ControlId::Line1).text), window);
  const QSize size = roller.deviceIndependentSize().toSize();
  view->setGeometry(ToQRect(windowdef::RollerPatch(size.width(), size.height())));
  return view;
}

QWidget* BuildControl(const ControlDef& def, QWidget* window, WindowControls& out, const OnClick& onClick) {
  QWidget* w = nullptr;
  SkinLabel* label = nullptr;
  switch (def.kind) {
    case ControlKind::FlatButton: {
      auto* b =
          new FlatButton(ColourOf(def.face), def.picture.empty() ? QPixmap() : Picture(Text(def.picture)), window);
      b->setText(Text(def.caption));
      if (def.extras.autoRepeat) {
        b->setAutoRepeat(true);
        b->setAutoRepeatDelay(windowdef::kAutoRepeatDelayMs);
        b->setAutoRepeatInterval(windowdef::kAutoRepeatIntervalMs);
      }
      QObject::connect(b, &QAbstractButton::clicked, window, [onClick, &def] { onClick(def); });
      w = b;
      break;
    }
    case ControlKind::SystemButton: {
      auto* b = new QPushButton(Text(def.caption), window);
      b->setAutoDefault(false);
      // Qt's own button: its accessible interface came with its caption and reads the name here
      b->setAccessibleName(Text(def.extras.accessibleName));
      QObject::connect(b, &QAbstractButton::clicked, window, [onClick, &def] { onClick(def); });
      out.Command1 = b;
      w = b;
      break;
    }
    case ControlKind::Label: {
      label = new SkinLabel(ColourOf(def.text), ColourOf(def.face), window);
      label->setCaption(Text(def.caption));
      label->setOnClick([onClick, &def] { onClick(def); });
      if (def.extras.align == windowdef::Align::Right) label->setAlignment(Qt::AlignRight);
      label->setBorder(def.extras.border);
      if (def.id == ControlId::Readout) out.Readout = label;
      if (def.id == ControlId::Label1) out.Label1 = label;
      if (def.id == ControlId::lblmemoflag) out.lblmemoflag = label;
      w = label;
      break;
    }
    case ControlKind::TextBox: {
      out.Text1 = new TapeView(window);
      // the wheel rolls the paper as the arrow keys do, through the same click route
      out.Text1->setOnWheel(onClick);
      w = out.Text1;
      break;
    }
    case ControlKind::OptionButton: {
      auto* o = new OptionButton(Text(def.caption), ColourOf(def.face), window);
      out.Option1.push_back(o);
      w = o;
      break;
    }
    case ControlKind::Picture: {
      auto* p = new PictureBox(Picture(Text(def.picture)), window);
      if (def.id == ControlId::Image1) out.Image1 = p;
      if (def.id == ControlId::Image3) out.Image3 = p;
      if (def.id == ControlId::Image4) out.Image4 = p;
      w = p;
      break;
    }
    case ControlKind::Roller:
      // placed over the patch it moves in, not over its table place
      out.Image2 = BuildRoller(def, window);
      return out.Image2;
    case ControlKind::Line:
      // drawn by the roller's view
      return nullptr;
    case ControlKind::Shape: w = new Decoration(Qt::black, window); break;
    case ControlKind::Timer: return nullptr;
  }
  if (def.kind != ControlKind::TextBox && def.font.face != windowdef::Face::Window) w->setFont(ControlFont(def.font));
  if (const std::string tip = windowdef::ToolTipOf(def); !tip.empty()) {
    w->setToolTip(Text(tip));
    ShowToolTipsOf(*w);
  }
  if (const windowdef::CursorDef& c = def.extras.cursor; !c.picture.empty()) {
    w->setCursor(PictureCursor(Text(c.picture), c.hotX, c.hotY));
  }
  w->setGeometry(ToQRect(def.place()));
  if (label != nullptr && def.extras.autoSize) label->setAutoSize(true);
  return w;
}

void SetTabOrder(const WindowPorts& registry) {
  const auto widget = [&](const ControlDef& def) { return registry.Widget(def); };
  // the order first, while every control in it takes the focus (Qt chains no other), so that the
  // Tab key goes on from the hidden key the focus is parked on as from its place in the order
  QWidget* first = nullptr;
  QWidget* previous = nullptr;
  for (const ControlDef* def : windowdef::TabOrder()) {
    QWidget* w = widget(*def);
    if (w == nullptr) continue;
    w->setFocusPolicy(Qt::StrongFocus);
    if (previous != nullptr) QWidget::setTabOrder(previous, w);
    if (first == nullptr) first = w;
    previous = w;
  }
  for (const ControlDef& def : windowdef::MainWindowControls()) {
    QWidget* w = widget(def);
    if (w == nullptr) continue;
    switch (windowdef::FocusOf(def)) {
      // a key that is no tab stop takes the focus only where the program moves it: a click leaves
      // it where it is (on the hidden Operator(5) after a key, where no screen reader hears it)
      case windowdef::Focus::None:
      case windowdef::Focus::Program: w->setFocusPolicy(Qt::NoFocus); break;
      // a tab stop placed outside the window takes the focus only when clicked, which nobody can
      case windowdef::Focus::Click: w->setFocusPolicy(Qt::ClickFocus); break;
      case windowdef::Focus::Tab: w->setFocusPolicy(Qt::StrongFocus); break;
    }
  }
  if (first != nullptr) first->setFocus(Qt::OtherFocusReason);
}

}  // namespace

WindowControls BuildControls(QWidget* window, WindowPorts& registry, const tape::Tape& tape, const OnClick& onClick) {
  // Children made later lie above, so the controls are made bottom first. What changes at every
  // key stands at the top of the stack: the window looks for siblings stacked above a changed
  // control before each repaint, and nothing else overlaps these.
  WindowControls out;
  // before any widget exists: each is given its interface when a screen reader first asks
  InstallAccessibility();
  const ScreenReaderView& view = MakeScreenReaderView(*window, tape, registry);
  for (const ControlDef* def : windowdef::StackingOrder()) {
    QWidget* w = BuildControl(*def, window, out, onClick);
    if (w == nullptr) continue;
    RememberRow(*w, *def, view);
    registry.Register(*def, w);
    w->setObjectName(def->index < 0 ? Text(def->name) : QStringLiteral("%1(%2)").arg(Text(def->name)).arg(def->index));
  }
  SetTabOrder(registry);
  // The display paints the glass beneath its figures itself.
  out.Readout->setBackdrop(SkinPart(out.Readout->geometry()));
  return out;
}

}  // namespace shell
