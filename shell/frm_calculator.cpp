#include "shell/frm_calculator.h"

#include <QAccessible>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QWindow>
#include <array>
#include <span>
#include <utility>

#include "platform/qt/export_action.h"
#include "shell/about_box.h"
#include "shell/accessibility.h"
#include "shell/announcer.h"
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
#include "window/paste.h"
#include "window/pointer.h"

namespace shell {
namespace {

// Moving a widget, even to where it stands, makes the window work out again which of its
// children cover others before the next paint; most events move nothing.
void MoveTo(QWidget* w, windowdef::Point to) {
  if (w->x() != to.x || w->y() != to.y) w->move(to.x, to.y);
}

numbers::Separators SeparatorsOf(const WindowServices& services) {
  return services.separators ? *services.separators : platform::QtLocale().UserSeparators();
}

}  // namespace

frmCalculator::frmCalculator(const WindowServices& services, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      files_(services.files ? services.files : &qtFiles_),
      clipboard_(services.clipboard ? services.clipboard : &qtClipboard_),
      ports_(this),
      controller_(SeparatorsOf(services), ports_,
                  {files_, clipboard_, platform::DefaultExportTargets, "\n",
                   // an opener that fails after it started shows "error" when it ends
                   [this] { SyncView(); }}),
      tapeMenu_(
          controller_.tape(), *files_,
          [this](bool ok) {
            if (!ok) controller_.calculator().ShowError();
            SyncView();
          },
          [this](const windowdef::TapeMenuEntry& entry) { Apply(controller_.MenuChoice(entry)); }),
      icon_(CalculatorIcon()) {
  setWindowTitle(
      QString::fromUtf8(windowdef::kWindowTitle.data(), static_cast<qsizetype>(windowdef::kWindowTitle.size())));
  setWindowIcon(icon_);
  setFixedSize(windowdef::kClientWidth, windowdef::kClientHeight);
  // The face picture Image1 covers the whole window, so the window paints nothing of its own.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFont(ControlFont(windowdef::kWindowFont));

  timer1_.setSingleShot(true);
  timer1_.setInterval(services.rollerDropMs);
  QObject::connect(&timer1_, &QTimer::timeout, this, [this] { Timer1_Timer(); });

  c_ = BuildControls(this, ports_, controller_.tape(),
                     [this](const windowdef::ControlDef& def) { Apply(controller_.Click(def)); });
  c_.Text1->setOnGotFocus([this] { controller_.Text1_GotFocus(); });
  c_.Text1->setOnContextMenu([this](QPoint at) { Text1_ContextMenu(at); });
  new WindowMover(c_.Image1, this);
  // the skin round the roller moves the window too; the roller and its line do not
  new WindowMover(c_.Image2, this, [this, roller = c_.Image2](QPoint at) {
    const QPoint inWindow = roller->mapToParent(at);
    return !windowdef::RollerKeepsPress({inWindow.x(), inWindow.y()}, controller_.shown());
  });
  preview_ = new KeyPreview([this](const windowdef::KeyEvent& event) { return Key(event); },
                            [this](const windowdef::Shortcut& s) { Apply(controller_.Shortcut(s)); }, this);
  preview_->Watch(this);
  announcer_ = new Announcer(this);
  Form_Load();
}

frmCalculator::~frmCalculator() = default;

QWidget* frmCalculator::control(windowdef::ControlId id, std::int16_t index) const {
  return ports_.Widget({id, index});
}

void frmCalculator::Form_Load() {
  // topmost and frameless come with the window flags; the outline is cut from the skin
  // The outline is given to the window system's window, not kept as the widget's mask: a widget
  // mask (over a thousand rectangles) is intersected with every region the window repaints and
  // every area a moving control uncovers, while the window system cuts the same shape either way
  // and nothing outside it is ever shown.
  ShapeWindow(*this);
  controller_.Form_Load();
  SyncView();
}

void frmCalculator::Apply(windowdef::WindowAction action) {
  using K = windowdef::WindowAction::Kind;
  switch (action.kind) {
    case K::None: break;
    case K::PassOn: return;
    // along the tab order the controls were given, the way the controller says
    case K::TabForward:
    case K::TabBackward: focusNextPrevChild(action.kind == K::TabForward); return;
    case K::Close: close(); break;
    case K::About: Label5_Click(); break;
    // the focus goes back to Operator(5) after the dialog, as after the menu
    case K::PrintTape:
      tapeMenu_.PrintWithDialog(this);
      controller_.TapeMenuClosed();
      break;
    case K::SaveTape:
      tapeMenu_.SaveWithDialog(this);
      controller_.TapeMenuClosed();
      break;
    case K::PaperMenu: {
      // from the keyboard, where the window's definition says
      const windowdef::Point at = windowdef::PaperMenuAnchor(controller_.tape().paper().geometry());
      Text1_ContextMenu(mapToGlobal(QPoint(at.x, at.y)));
      return;
    }
    case K::PasteRefused: {
      SyncView();
      QApplication::beep();
      const std::string_view why = windowdef::RefusalText(action.refusal);
      announcer_->Announce(QString::fromUtf8(why.data(), static_cast<qsizetype>(why.size())));
      return;
    }
  }
  SyncView();
}

windowdef::WindowAction frmCalculator::Key(const windowdef::KeyEvent& event) {
  const windowdef::WindowAction action = controller_.Key(event);
  if (event.stroke == windowdef::KeyEvent::Stroke::Press) Apply(action);
  return action;
}

void frmCalculator::SyncView() {
  const windowdef::ViewChanges changes = controller_.Sync();
  if (changes.focus) ports_.MoveFocus(*changes.focus);
  const windowdef::ShownView& now = controller_.shown();
  // most keys leave most labels as they were: only a changed text is converted and set
  std::array<CaptionBefore, 3> captions;
  std::size_t changed = 0;
  for (const auto& [label, id] :
       {std::pair{c_.Readout, windowdef::ControlId::Readout}, std::pair{c_.Label1, windowdef::ControlId::Label1},
        std::pair{c_.lblmemoflag, windowdef::ControlId::lblmemoflag}}) {
    if (!windowdef::CaptionChanged(changes, id)) continue;
    const std::string_view text = windowdef::CaptionNow(windowdef::Row(id), now);
    const QString caption = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    if (caption == label->caption()) continue;
    captions[changed++] = {label, label->caption()};
    label->setCaption(caption);
  }

  c_.Text1->Sync(controller_.tape());
  ApplyRoller(changes);
  if (changes.printerKnob) MoveTo(c_.Image4, now.printerKnob);
  if (changes.decimalKnob) MoveTo(c_.Image3, now.decimalKnob);
  if (changes.option) {
    for (std::size_t k = 0; k < c_.Option1.size(); ++k) c_.Option1[k]->setChecked(static_cast<int>(k) == now.option);
  }
  // screen readers hear what changed once the window shows it; nothing is paid while none runs
  if (QAccessible::isActive()) AnnounceSync(changes, std::span(captions).first(changed), *c_.Text1, ports_);
}

void frmCalculator::ApplyRoller(const windowdef::ViewChanges& changes) {
  const windowdef::ShownView& now = controller_.shown();
  if (changes.roller) c_.Image2->Place(ToQPoint(now.roller), now.line.y);
  if (changes.startTimer1) timer1_.start();
  if (changes.stopTimer1) timer1_.stop();
}

void frmCalculator::Timer1_Timer() {
  // the tick moves the roller and nothing else
  ApplyRoller(controller_.Timer1_Timer());
}

void frmCalculator::Text1_ContextMenu(QPoint at) {
  QMenu* menu = tapeMenu_.Build(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  // The focus goes back to Operator(5) as the menu closes, before an entry's dialog opens: the
  // dialog hands it back there when it closes.
  connect(
      menu, &QMenu::aboutToHide, this,
      [this] {
        controller_.TapeMenuClosed();
        SyncView();
      },
      Qt::QueuedConnection);
  menu->popup(at);
}

void frmCalculator::Label5_Click() {
  Form1 box(windowIcon());
  box.move(frameGeometry().center() - QPoint(box.width() / 2, box.height() / 2));
  box.exec();
}

}  // namespace shell
