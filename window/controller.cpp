#include "window/controller.h"

#include <exception>
#include <utility>

#include "numbers/text.h"
#include "window/moving_parts.h"
#include "window/tape_menu.h"

namespace windowdef {
namespace {

constexpr std::string_view kTab = "{TAB}";

bool StartsWithTab(std::string_view keys) {
  if (keys.size() < kTab.size()) return false;
  for (std::size_t k = 0; k < kTab.size(); ++k) {
    const char c = keys[k];
    const char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    if (upper != kTab[k]) return false;
  }
  return true;
}

}  // namespace

std::u16string ParseKeystrokes(std::string_view keys) {
  std::u16string units;
  while (!keys.empty()) {
    if (StartsWithTab(keys)) {
      units += u'\t';
      keys.remove_prefix(kTab.size());
      continue;
    }
    // a bad byte types U+FFFD
    const auto [code, length, valid] = numbers::ReadUtf8Char(keys);
    keys.remove_prefix(length);
    if (code < 0x10000) {
      units += static_cast<char16_t>(code);
    } else {
      units += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
      units += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
    }
  }
  return units;
}

Controller::Controller(numbers::Separators separators, KeyQueue& keys)
    : keys_(keys), tape_(std::move(separators)), calc_(tape_, *this) {
  // until the first sync the window shows the table's captions and places
  const auto caption = [](std::string_view name) { return std::string(FindControl(name)->caption); };
  const auto at = [](std::string_view name) {
    const Rect r = FindControl(name)->place();
    return Point{r.x, r.y};
  };
  shown_.Readout = caption("Readout");
  shown_.Label1 = caption("Label1");
  shown_.lblmemoflag = caption("lblmemoflag");
  shown_.roller = at("Image2");
  shown_.line = Row(ControlId::Line1).place();
  shown_.printerKnob = at("Image4");
  shown_.decimalKnob = at("Image3");
}

void Controller::Form_Load() { calc_.Form_Load(); }

ClickResult Controller::Click(const ControlDef& def) {
  lastTab_ = KeyRoute::TabForward;
  try {
    return RunClick(def, calc_);
  } catch (const std::exception&) {
    // no key ends the program: whatever a handler did not trap shows as "error"
    calc_.ShowError();
    return ClickResult::Handled;
  }
}

KeyRoute Controller::Key(const KeyEvent& event) {
  if (event.stroke == KeyEvent::Stroke::Release) {
    // a release follows a press that was taken here; no control acts on it alone
    return event.character ? KeyRoute::Taken : KeyRoute::PassOn;
  }
  switch (event.key) {
    case KeyEvent::Key::Escape:
      return Click(Row(ControlId::Command1)) == ClickResult::Close ? KeyRoute::Close : KeyRoute::Taken;
    case KeyEvent::Key::Tab: return lastTab_ = KeyRoute::TabForward;
    case KeyEvent::Key::Backtab: return lastTab_ = KeyRoute::TabBackward;
    case KeyEvent::Key::Other: break;
  }
  if (!event.character) return KeyRoute::PassOn;
  // the Tab the paper queues comes as a typed Tab character, and goes on the way the focus came
  if (*event.character == u'\t') return std::exchange(queuedTab_, KeyRoute::TabForward);
  lastTab_ = KeyRoute::TabForward;
  TypeCharacter(*event.character);
  return KeyRoute::Taken;
}

ShortcutResult Controller::Shortcut(const windowdef::Shortcut& shortcut) {
  using A = ShortcutAction;
  switch (shortcut.action) {
    case A::Click: {
      const ControlDef* def = ControlOf(shortcut);
      if (def == nullptr) return ShortcutResult::Handled;
      switch (Click(*def)) {
        case ClickResult::Export: return ShortcutResult::Export;
        case ClickResult::Copy: return ShortcutResult::Copy;
        case ClickResult::Close: return ShortcutResult::Close;
        case ClickResult::About: return ShortcutResult::About;
        case ClickResult::Handled:
        case ClickResult::Unhandled: break;
      }
      return ShortcutResult::Handled;
    }
    case A::ClickToEnd: {
      const ControlDef* def = ControlOf(shortcut);
      if (def == nullptr) return ShortcutResult::Handled;
      // the clicks a hand would give until the paper stays put: it stands where they leave it
      for (;;) {
        const tape::PaperGeometry before = tape_.paper().geometry();
        Click(*def);
        if (tape_.paper().geometry() == before) break;
      }
      return ShortcutResult::Handled;
    }
    case A::Paste: return ShortcutResult::Paste;
    case A::PaperMenu: return ShortcutResult::PaperMenu;
    case A::CopyTape:
    case A::PrintTape:
    case A::SaveTape: break;
  }
  if (!TapeMenuEnabled(tape_.Text())) return ShortcutResult::Handled;
  if (shortcut.action == A::CopyTape) return ShortcutResult::CopyTape;
  return shortcut.action == A::PrintTape ? ShortcutResult::PrintTape : ShortcutResult::SaveTape;
}

std::optional<PasteRefusal> Controller::Paste(platform::ClipboardPort& clipboard) {
  try {
    return PasteNumber(clipboard, calc_, [this] { Click(Row(ControlId::SINAL, 1)); });
  } catch (const std::exception&) {
    calc_.ShowError();
    return std::nullopt;
  }
}

void Controller::TypeCharacter(char16_t code) {
  try {
    calc_.Form_KeyPress(code);
  } catch (const std::exception&) {
    calc_.ShowError();
  }
}

void Controller::Export(platform::FilePort& files, const tape::ExportTargets& targets,
                        std::function<void()> failedLate) {
  auto ended = [this, alive = std::weak_ptr<bool>(alive_), resets = calc_.Resets(),
                failedLate = std::move(failedLate)](bool ok) {
    if (ok || alive.expired() || calc_.Resets() != resets) return;
    calc_.ShowError();
    if (failedLate) failedLate();
  };
  try {
    if (!tape::ExportTape(files, tape_.ExportBytes(), targets, std::move(ended))) calc_.ShowError();
  } catch (const std::exception&) {
    calc_.ShowError();
  }
}

void Controller::Copy(platform::ClipboardPort& clipboard) {
  try {
    if (!clipboard.SetText(calc_.Readout())) calc_.ShowError();
  } catch (const std::exception&) {
    calc_.ShowError();
  }
}

void Controller::Text1_GotFocus() {
  // the Tab key that brought the focus here, if one did, says which way the paper passes it on
  queuedTab_ = std::exchange(lastTab_, KeyRoute::TabForward);
  QueueKeystrokes(kTab);
}

void Controller::TapeMenuClosed() { SetFocus(platform::ControlRef{"Operator", 5}); }

void Controller::SetFocus(const platform::ControlRef& control) {
  // a typed key names its own button and then Operator(5): only the last one takes the focus
  if (FindControl(control.name, control.index) != nullptr) focus_ = control;
}

void Controller::QueueKeystrokes(std::string_view keys) {
  for (const char16_t unit : ParseKeystrokes(keys)) keys_.Post(unit);
}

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
