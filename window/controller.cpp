#include "window/controller.h"

#include <exception>
#include <utility>

#include "window/click.h"
#include "window/moving_parts.h"
#include "window/tape_menu.h"

namespace windowdef {
Controller::Controller(numbers::Separators separators, KeyQueue& keys, ControllerPorts ports)
    : keys_(keys), ports_(std::move(ports)), tape_(std::move(separators)), calc_(tape_, *this) {
  // until the first sync the window shows the table's captions and places
  const auto caption = [](ControlId id) { return std::string(Row(id).caption); };
  const auto at = [](ControlId id) {
    const Rect r = Row(id).place();
    return Point{r.x, r.y};
  };
  shown_.Readout = caption(ControlId::Readout);
  shown_.Label1 = caption(ControlId::Label1);
  shown_.lblmemoflag = caption(ControlId::lblmemoflag);
  shown_.roller = at(ControlId::Image2);
  shown_.line = Row(ControlId::Line1).place();
  shown_.printerKnob = at(ControlId::Image4);
  shown_.decimalKnob = at(ControlId::Image3);
}

void Controller::Form_Load() { calc_.Form_Load(); }

WindowAction Controller::Click(const ControlDef& def) {
  using K = WindowAction::Kind;
  lastTab_ = K::TabForward;
  switch (def.id) {
    case ControlId::cmdnote: Export(); return K::None;
    case ControlId::CopyButton: PutOnClipboard(calc_.Readout()); return K::None;
    case ControlId::cmdoff:
    case ControlId::Command1: return K::Close;
    case ControlId::Label5: return K::About;
    default: break;
  }
  try {
    RunClick(def, calc_);
  } catch (const std::exception&) {
    // no key ends the program: whatever a handler did not trap shows as "error"
    calc_.ShowError();
  }
  return K::None;
}

WindowAction Controller::Key(const KeyEvent& event) {
  using K = WindowAction::Kind;
  if (event.stroke == KeyEvent::Stroke::Release) {
    // a release follows a press that was taken here; no control acts on it alone
    return event.character ? K::None : K::PassOn;
  }
  switch (event.key) {
    case KeyEvent::Key::Escape: return Click(Row(ControlId::Command1));
    case KeyEvent::Key::Tab: return lastTab_ = K::TabForward;
    case KeyEvent::Key::Backtab: return lastTab_ = K::TabBackward;
    case KeyEvent::Key::Other: break;
  }
  if (!event.character) return K::PassOn;
  // the Tab the paper queues comes as a typed Tab character, and goes on the way the focus came
  if (*event.character == u'\t') return std::exchange(queuedTab_, K::TabForward);
  lastTab_ = K::TabForward;
  TypeCharacter(*event.character);
  return K::None;
}

WindowAction Controller::Shortcut(const windowdef::Shortcut& shortcut) {
  const ControlDef* def = ControlOf(shortcut);
  if (shortcut.action == ShortcutAction::Click) return def != nullptr ? Click(*def) : WindowAction();
  if (shortcut.action != ShortcutAction::ClickToEnd) return RunAction(shortcut.action);
  if (def == nullptr) return {};
  // the clicks a hand would give until the paper stays put: it stands where they leave it
  for (;;) {
    const tape::PaperGeometry before = tape_.paper().geometry();
    Click(*def);
    if (tape_.paper().geometry() == before) break;
  }
  return {};
}

WindowAction Controller::MenuChoice(const TapeMenuEntry& entry) {
  // a greyed entry is never chosen: nothing runs while it may not be
  if (!entry.enabled(tape_)) return {};
  return RunAction(entry.action);
}

WindowAction Controller::RunAction(ShortcutAction action) {
  using A = ShortcutAction;
  using K = WindowAction::Kind;
  switch (action) {
    case A::Click:
    case A::ClickToEnd: return {};  // a click needs its control: Shortcut
    case A::Paste: return Paste();
    case A::PaperMenu: return K::PaperMenu;
    case A::CopyTape:
    case A::PrintTape:
    case A::SaveTape: break;
  }
  if (!TapeMenuEnabled(tape_.Text())) return {};
  if (action == A::CopyTape) {
    PutOnClipboard(TapePlainText(tape_.Text(), ports_.clipboardNewline));
    return {};
  }
  return action == A::PrintTape ? K::PrintTape : K::SaveTape;
}

WindowAction Controller::Paste() {
  std::optional<PasteRefusal> refusal;
  try {
    if (ports_.clipboard == nullptr) {
      refusal = PasteRefusal::Unreadable;
    } else {
      refusal = PasteNumber(*ports_.clipboard, calc_, [this] { Click(Row(ControlId::SINAL, 1)); });
    }
  } catch (const std::exception&) {
    calc_.ShowError();
  }
  if (refusal) return *refusal;
  return {};
}

void Controller::TypeCharacter(char16_t code) {
  try {
    calc_.Form_KeyPress(code);
  } catch (const std::exception&) {
    calc_.ShowError();
  }
}

void Controller::Export() {
  auto ended = [this, alive = std::weak_ptr<bool>(alive_), resets = calc_.Resets()](bool ok) {
    if (ok || alive.expired() || calc_.Resets() != resets) return;
    calc_.ShowError();
    if (ports_.failedLate) ports_.failedLate();
  };
  try {
    if (ports_.files == nullptr || !ports_.exportTargets ||
        !tape::ExportTape(*ports_.files, tape_.ExportBytes(), ports_.exportTargets(), std::move(ended))) {
      calc_.ShowError();
    }
  } catch (const std::exception&) {
    calc_.ShowError();
  }
}

void Controller::PutOnClipboard(const std::string& text) {
  try {
    if (ports_.clipboard == nullptr || !ports_.clipboard->SetText(text)) calc_.ShowError();
  } catch (const std::exception&) {
    calc_.ShowError();
  }
}

void Controller::Text1_GotFocus() {
  // the Tab key that brought the focus here, if one did, says which way the paper passes it on
  queuedTab_ = std::exchange(lastTab_, WindowAction::Kind::TabForward);
  QueueKey(platform::QueuedKey::Tab);
}

void Controller::TapeMenuClosed() { SetFocus(platform::ControlRef{ControlId::Operator, 5}); }

void Controller::SetFocus(const platform::ControlRef& control) {
  // a typed key names its own button and then Operator(5): only the last one takes the focus
  if (RowNumber(control) >= 0) focus_ = control;
}

void Controller::QueueKey(platform::QueuedKey key) { keys_.Post(platform::TypedUnit(key)); }

ViewChanges Controller::Timer1_Timer() {
  ViewChanges changes;
  changes.before = shown_;  // the places alone
  // the timer's one shot went off
  shown_.timer1 = false;
  tape_.paper().Timer1_Timer();
  SyncRoller(changes);
  return changes;
}

ViewChanges Controller::Sync() {
  ViewChanges changes;
  changes.before = shown_;  // the places alone
  changes.focus = std::exchange(focus_, std::nullopt);
  const bool all = !std::exchange(synced_, true);
  const auto take = [all](auto& shown, const auto& now, bool& changed) {
    if (!all && shown == now) return;
    shown = now;
    changed = true;
  };
  take(shown_.Readout, calc_.Readout(), changes.Readout);
  take(shown_.Label1, calc_.Label1(), changes.Label1);
  take(shown_.lblmemoflag, calc_.lblmemoflag(), changes.lblmemoflag);
  if (all) changes.roller = true;
  SyncRoller(changes);
  take(shown_.printerKnob, PrinterKnobAt(tape_), changes.printerKnob);
  take(shown_.decimalKnob, DecimalKnobAt(tape_), changes.decimalKnob);
  take(shown_.option, static_cast<int>(tape_.setting().places()), changes.option);
  return changes;
}

void Controller::SyncRoller(ViewChanges& changes) {
  const tape::PaperGeometry& g = tape_.paper().geometry();
  const Point roller = RollerAt(g);
  const Rect line = LineAt(g);
  if (roller != shown_.roller || line != shown_.line) {
    shown_.roller = roller;
    shown_.line = line;
    changes.roller = true;
  }
  // a feed while the timer runs leaves it running
  if (g.Timer1Enabled && !shown_.timer1) {
    shown_.timer1 = true;
    changes.startTimer1 = true;
  } else if (!g.Timer1Enabled && shown_.timer1) {
    shown_.timer1 = false;
    changes.stopTimer1 = true;
  }
}

std::string_view CaptionNow(const ControlDef& def, const ShownView& shown) {
  switch (def.id) {
    case ControlId::Readout: return shown.Readout;
    case ControlId::Label1: return shown.Label1;
    case ControlId::lblmemoflag: return shown.lblmemoflag;
    default: return def.caption;
  }
}

bool CaptionChanged(const ViewChanges& changes, ControlId id) {
  switch (id) {
    case ControlId::Readout: return changes.Readout;
    case ControlId::Label1: return changes.Label1;
    case ControlId::lblmemoflag: return changes.lblmemoflag;
    default: return false;
  }
}

}  // namespace windowdef
