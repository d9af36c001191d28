#include "shell/frm_calculator.h"

#include <QCursor>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <exception>

#include "platform/qt/export_action.h"
#include "shell/about_box.h"
#include "shell/control_font.h"
#include "shell/flat_button.h"
#include "shell/key_preview.h"
#include "shell/picture_box.h"
#include "shell/pictures.h"
#include "shell/skin_label.h"
#include "shell/tape_view.h"
#include "shell/twips.h"
#include "shell/window_mover.h"
#include "shell/window_region.h"

namespace shell {
namespace {

constexpr int kClientWidth = 323;
constexpr int kClientHeight = 498;
constexpr QRgb kOutlineColour = 0xFF00FF;
constexpr int kKnobTop = 4815;

QColor ColourOf(std::uint32_t rgb) {
  return rgb == kNoColour ? QColor() : QColor::fromRgb(static_cast<QRgb>(0xFF000000u | rgb));
}

QString Text(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

platform::Separators SeparatorsOf(const WindowServices& services) {
  return services.separators ? *services.separators : platform::QtLocale().UserSeparators();
}

}  // namespace

frmCalculator::frmCalculator(WindowServices services, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      files_(services.files ? services.files : &qtFiles_),
      clipboard_(services.clipboard ? services.clipboard : &qtClipboard_),
      tape_(SeparatorsOf(services)),
      ports_(this),
      calc_(tape_, ports_),
      skin_(Picture(QStringLiteral("skin.png"))),
      icon_(CalculatorIcon()) {
  setWindowTitle(QStringLiteral("Calculadora"));
  setWindowIcon(icon_);
  setFixedSize(kClientWidth, kClientHeight);
  setFont(ControlFont(kWindowFont));

  timer1_.setSingleShot(true);
  timer1_.setInterval(100);
  QObject::connect(&timer1_, &QTimer::timeout, this, [this] { Timer1_Timer(); });

  BuildControls();
  preview_ = new KeyPreview([this](char16_t code) { KeyPress(code); },
                            [this] { command1_->click(); }, this);
  preview_->Watch(this);
  Form_Load();
}

frmCalculator::~frmCalculator() = default;

QWidget* frmCalculator::control(std::string_view name, std::int16_t index) const {
  return ports_.Widget({std::string(name), index});
}

void frmCalculator::BuildControls() {
  std::vector<const ControlDef*> defs;
  for (const ControlDef& def : MainWindowControls()) defs.push_back(&def);
  // Children made later lie above: the skin first, the drawn controls from the bottom of their
  // stacking order up, then the buttons, the text box and the option buttons above them all.
  std::stable_sort(defs.begin(), defs.end(), [](const ControlDef* a, const ControlDef* b) {
    const auto layer = [](const ControlDef* d) { return d->stack == 0 ? 1000 : 100 - d->stack; };
    return layer(a) < layer(b);
  });
  for (const ControlDef* def : defs) {
    QWidget* w = BuildControl(*def);
    if (w == nullptr) continue;
    ports_.Register({std::string(def->name), def->index}, w);
    w->setObjectName(def->index < 0 ? Text(def->name)
                                    : QStringLiteral("%1(%2)").arg(Text(def->name)).arg(def->index));
  }
  SetTabOrder();
}

QWidget* frmCalculator::BuildControl(const ControlDef& def) {
  const QRect place = TwipsRect(def.left, def.top, def.width, def.height);
  QWidget* w = nullptr;
  switch (def.kind) {
    case ControlKind::FlatButton: {
      auto* b = new FlatButton(ColourOf(def.face),
                               def.picture.empty() ? QPixmap() : Picture(Text(def.picture)), this);
      b->setText(Text(def.caption));
      QObject::connect(b, &QAbstractButton::clicked, this, [this, &def] { Click(def); });
      w = b;
      break;
    }
    case ControlKind::SystemButton: {
      command1_ = new QPushButton(Text(def.caption), this);
      command1_->setAutoDefault(false);
      QObject::connect(command1_, &QAbstractButton::clicked, this, [this, &def] { Click(def); });
      w = command1_;
      break;
    }
    case ControlKind::Label: {
      auto* l = new SkinLabel(ColourOf(def.text), ColourOf(def.face), this);
      l->setCaption(Text(def.caption));
      l->setOnClick([this, &def] { Click(def); });
      if (def.id == ControlId::Readout) {
        l->setAlignment(Qt::AlignRight);
        readout_ = l;
      } else if (def.id == ControlId::Label1) {
        label1_ = l;
      } else if (def.id == ControlId::lblmemoflag) {
        lblmemoflag_ = l;
      } else if (def.id == ControlId::Label7) {
        l->setBorder(true);
      } else if (def.id == ControlId::Label5) {
        l->setCursor(QCursor(Picture(QStringLiteral("hand.png")), 9, 1));
      }
      w = l;
      break;
    }
    case ControlKind::TextBox:
      text1_ = new TapeView(this);
      text1_->setOnGotFocus([this] { Text1_GotFocus(); });
      w = text1_;
      break;
    case ControlKind::OptionButton: {
      auto* o = new QRadioButton(Text(def.caption), this);
      o->setAutoFillBackground(true);
      QPalette pal = o->palette();
      pal.setColor(QPalette::Button, ColourOf(def.face));
      pal.setColor(QPalette::Window, ColourOf(def.face));
      o->setPalette(pal);
      option1_.push_back(o);
      w = o;
      break;
    }
    case ControlKind::Picture: {
      auto* p = new PictureBox(Picture(Text(def.picture)), this);
      if (def.id == ControlId::Image1) new WindowMover(p, this);
      if (def.id == ControlId::Image2) image2_ = p;
      if (def.id == ControlId::Image3) image3_ = p;
      if (def.id == ControlId::Image4) image4_ = p;
      w = p;
      break;
    }
    case ControlKind::Line:
      line1_ = new Decoration(Decoration::Form::HorizontalLine, ColourOf(def.text), this);
      w = line1_;
      w->setGeometry(place.left(), place.top(), place.width(), 1);
      return w;
    case ControlKind::Shape:
      w = new Decoration(Decoration::Form::Rectangle, Qt::black, this);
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

void frmCalculator::SetTabOrder() {
  std::vector<std::pair<int, QWidget*>> order;
  for (const ControlDef& def : MainWindowControls()) {
    QWidget* w = control(def.name, def.index);
    const bool focusable = def.kind == ControlKind::FlatButton || def.kind == ControlKind::SystemButton ||
                           def.kind == ControlKind::TextBox || def.kind == ControlKind::OptionButton;
    if (w == nullptr) continue;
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
  // At start the focus rests on the control with the lowest tab index, Command1.
  if (!order.empty()) order.front().second->setFocus(Qt::OtherFocusReason);
}

void frmCalculator::Form_Load() {
  // topmost and frameless come with the window flags; the outline is cut from the skin
  const QRegion outline = MakeWindowRegion(SkinImage(), kOutlineColour);
  if (!outline.isEmpty()) setMask(outline);
  calc_.Form_Load();
  SyncView();
}

void frmCalculator::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawPixmap(0, 0, skin_);
}

void frmCalculator::Click(const ControlDef& def) {
  try {
    RunClickHandler(def);
  } catch (const std::exception&) {
    // no key ends the program: whatever a handler did not trap shows as "error"
    calc_.ShowError();
  }
  SyncView();
}

void frmCalculator::RunClickHandler(const ControlDef& def) {
  const std::int16_t i = def.index;
  switch (def.id) {
    case ControlId::NumKey: calc_.NumKey_Click(i); break;
    case ControlId::Decimal: calc_.Decimal_Click(); break;
    case ControlId::Operator: calc_.Operator_Click(i); break;
    case ControlId::percent: calc_.percent_Click(i); break;
    case ControlId::sqroot: calc_.sqroot_Click(); break;
    case ControlId::CmdPI: calc_.CmdPI_Click(); break;
    case ControlId::CmdBack: calc_.CmdBack_Click(); break;
    case ControlId::quadrado: calc_.quadrado_Click(i); break;
    case ControlId::cubo: calc_.cubo_Click(); break;
    case ControlId::INVERSE: calc_.INVERSE_Click(i); break;
    case ControlId::SINAL: calc_.SINAL_Click(i); break;
    case ControlId::Cancel: calc_.Cancel_Click(); break;
    case ControlId::CancelEntry: calc_.CancelEntry_Click(); break;
    case ControlId::MemoKey: calc_.MemoKey_Click(i); break;
    case ControlId::Label4: tape_.Label4_Click(i); break;
    case ControlId::cmdavanca: tape_.paper().cmdavanca_Click(); break;
    case ControlId::cmdvolta: tape_.paper().cmdvolta_Click(); break;
    case ControlId::cmdcut: tape_.cmdcut_Click(); break;
    case ControlId::cmdnote: cmdnote_Click(); break;
    case ControlId::CopyButton: CopyButton_Click(); break;
    case ControlId::cmdoff: cmdoff_Click(); break;
    case ControlId::Command1: Command1_Click(); break;
    case ControlId::Label5: Label5_Click(); break;
    default: break;  // the display, legends and pictures have no click handler
  }
}

void frmCalculator::KeyPress(char16_t code) {
  try {
    calc_.Form_KeyPress(code);
  } catch (const std::exception&) {
    calc_.ShowError();
  }
  SyncView();
}

void frmCalculator::SyncView() {
  readout_->setCaption(QString::fromStdString(calc_.Readout()));
  label1_->setCaption(QString::fromStdString(calc_.Label1()));
  lblmemoflag_->setCaption(QString::fromStdString(calc_.lblmemoflag()));

  text1_->Sync(tape_);
  const tape::PaperGeometry& g = tape_.paper().geometry();
  image2_->move(TwipsToPixels(g.Image2Left), TwipsToPixels(g.Image2Top));
  line1_->move(line1_->x(), TwipsToPixels(g.Line1Y1));
  image4_->move(TwipsToPixels(tape_.PrinterKnobLeft()), TwipsToPixels(kKnobTop));
  image3_->move(TwipsToPixels(tape_.setting().KnobLeft()), TwipsToPixels(kKnobTop));
  for (std::size_t k = 0; k < option1_.size(); ++k) {
    option1_[k]->setChecked(tape_.setting().Option1(static_cast<int>(k)));
  }
  // A feed while the timer runs leaves it running.
  if (g.Timer1Enabled && !timer1_.isActive()) timer1_.start();
  if (!g.Timer1Enabled && timer1_.isActive()) timer1_.stop();
}

void frmCalculator::Timer1_Timer() {
  tape_.paper().Timer1_Timer();
  SyncView();
}

void frmCalculator::Text1_GotFocus() { ports_.QueueKeystrokes("{TAB}"); }

void frmCalculator::cmdoff_Click() { close(); }

void frmCalculator::Command1_Click() { close(); }

void frmCalculator::Label5_Click() {
  Form1 box(windowIcon());
  box.move(frameGeometry().center() - QPoint(box.width() / 2, box.height() / 2));
  box.exec();
}

void frmCalculator::cmdnote_Click() {
  if (!platform::ExportTape(*files_, tape_.ExportBytes())) calc_.ShowError();
}

void frmCalculator::CopyButton_Click() {
  if (!clipboard_->SetText(calc_.Readout())) calc_.ShowError();
}

}  // namespace shell
