#include "shell/frm_calculator.h"

#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QWindow>
#include <exception>

#include "platform/qt/export_action.h"
#include "shell/about_box.h"
#include "shell/control_font.h"
#include "shell/key_preview.h"
#include "shell/picture_box.h"
#include "shell/pictures.h"
#include "shell/roller_view.h"
#include "shell/skin_label.h"
#include "shell/tape_view.h"
#include "shell/twips.h"
#include "shell/window_mover.h"
#include "shell/window_shape.h"
#include "window/click.h"
#include "window/moving_parts.h"

namespace shell {
namespace {

// Moving a widget, even to where it stands, makes the window work out again which of its
// children cover others before the next paint; most events move nothing.
void MoveTo(QWidget* w, windowdef::Point to) {
  if (w->x() != to.x || w->y() != to.y) w->move(to.x, to.y);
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
      tapeMenu_(tape_, *files_, *clipboard_,
                [this](bool ok) {
                  if (!ok) calc_.ShowError();
                  SyncView();
                }),
      icon_(CalculatorIcon()) {
  setWindowTitle(QStringLiteral("Calculadora"));
  setWindowIcon(icon_);
  setFixedSize(windowdef::kClientWidth, windowdef::kClientHeight);
  // The face picture Image1 covers the whole window, so the window paints nothing of its own.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFont(ControlFont(windowdef::kWindowFont));

  timer1_.setSingleShot(true);
  timer1_.setInterval(services.rollerDropMs);
  QObject::connect(&timer1_, &QTimer::timeout, this, [this] { Timer1_Timer(); });

  c_ = BuildControls(this, ports_, tape_, [this](const windowdef::ControlDef& def) { Click(def); });
  shown_ = {c_.Readout->caption().toStdString(), c_.Label1->caption().toStdString(),
            c_.lblmemoflag->caption().toStdString()};
  c_.Text1->setOnGotFocus([this] { Text1_GotFocus(); });
  c_.Text1->setOnContextMenu([this](QPoint at) { Text1_ContextMenu(at); });
  new WindowMover(c_.Image1, this);
  // the skin round the roller moves the window too; the roller and its line do not
  new WindowMover(c_.Image2, this, [roller = c_.Image2](QPoint at) {
    const QPoint inWindow = roller->mapToParent(at);
    return !roller->rollerRect().contains(inWindow) && !roller->lineRect().contains(inWindow);
  });
  preview_ = new KeyPreview([this](char16_t code) { KeyPress(code); },
                            [this] { c_.Command1->click(); }, this);
  preview_->Watch(this);
  Form_Load();
}

frmCalculator::~frmCalculator() = default;

QWidget* frmCalculator::control(std::string_view name, std::int16_t index) const {
  return ports_.Widget({std::string(name), index});
}

void frmCalculator::Form_Load() {
  // topmost and frameless come with the window flags; the outline is cut from the skin
  // The outline is given to the window system's window, not kept as the widget's mask: a widget
  // mask (over a thousand rectangles) is intersected with every region the window repaints and
  // every area a moving control uncovers, while the window system cuts the same shape either way
  // and nothing outside it is ever shown.
  ShapeWindow(*this);
  calc_.Form_Load();
  SyncView();
}

void frmCalculator::Click(const windowdef::ControlDef& def) {
  try {
    RunClickHandler(def);
  } catch (const std::exception&) {
    // no key ends the program: whatever a handler did not trap shows as "error"
    calc_.ShowError();
  }
  SyncView();
}

void frmCalculator::RunClickHandler(const windowdef::ControlDef& def) {
  switch (windowdef::RunClick(def, calc_)) {
    case windowdef::ClickResult::Export: cmdnote_Click(); break;
    case windowdef::ClickResult::Copy: CopyButton_Click(); break;
    case windowdef::ClickResult::Close: close(); break;
    case windowdef::ClickResult::About: Label5_Click(); break;
    case windowdef::ClickResult::Handled:
    case windowdef::ClickResult::Unhandled: break;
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
  ports_.ApplyFocus();
  ShowCaption(*c_.Readout, calc_.Readout(), shown_.Readout);
  ShowCaption(*c_.Label1, calc_.Label1(), shown_.Label1);
  ShowCaption(*c_.lblmemoflag, calc_.lblmemoflag(), shown_.lblmemoflag);

  c_.Text1->Sync(tape_);
  SyncRoller();
  MoveTo(c_.Image4, windowdef::PrinterKnobAt(tape_));
  MoveTo(c_.Image3, windowdef::DecimalKnobAt(tape_));
  for (std::size_t k = 0; k < c_.Option1.size(); ++k) {
    c_.Option1[k]->setChecked(tape_.setting().Option1(static_cast<int>(k)));
  }
}

void frmCalculator::ShowCaption(SkinLabel& label, const std::string& text, std::string& shown) {
  // most keys leave most labels as they were: the text is compared before it is converted
  if (text == shown) return;
  shown = text;
  label.setCaption(QString::fromStdString(text));
}

void frmCalculator::SyncRoller() {
  const tape::PaperGeometry& g = tape_.paper().geometry();
  c_.Image2->Place(ToQPoint(windowdef::RollerAt(g)), windowdef::LineAt(g).y);
  // A feed while the timer runs leaves it running.
  if (g.Timer1Enabled && !timer1_.isActive()) timer1_.start();
  if (!g.Timer1Enabled && timer1_.isActive()) timer1_.stop();
}

void frmCalculator::Timer1_Timer() {
  // the tick moves the roller and nothing else
  tape_.paper().Timer1_Timer();
  SyncRoller();
}

void frmCalculator::Text1_GotFocus() { ports_.QueueKeystrokes("{TAB}"); }

void frmCalculator::Text1_ContextMenu(QPoint at) {
  QMenu* menu = tapeMenu_.Build(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(at);
}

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
