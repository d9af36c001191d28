#include "window/shortcuts.h"

#include <array>

namespace windowdef {
namespace {

using A = ShortcutAction;
using I = ControlId;

constexpr Chord Ctrl(Key key) { return {key, Mods::Ctrl}; }
constexpr Chord Ctrl(char c) { return {CharKey(c), Mods::Ctrl}; }
constexpr Chord CtrlShift(char c) { return {CharKey(c), Mods::Ctrl | Mods::Shift}; }
constexpr Chord Shift(Key key) { return {key, Mods::Shift}; }
constexpr Chord Plain(Key key) { return {key, Mods::None}; }

// The desktop's own conventions first (copy, paste, print, save, the context menu, help), then
// those of desk calculator programs where they leave room (Delete for C, F9 for the sign, Ctrl+L,
// Ctrl+R and Ctrl+Q for the memory); the rest follow the keys' faces: F2 and F3 the powers and
// Shift+F2 the root (the square's second function on a scientific calculator), Ctrl+X the scissors,
// Ctrl+0/2/4 the decimal places the knob's legend reads and Ctrl+Left/Right the printer switch's
// two sides. The paper reads as a document: Page Up shows older lines, as the wheel turned away
// does, Page Down newer ones, Home the oldest and End the newest at the printer.
constexpr std::array kShortcuts = {
    Shortcut{Ctrl('C'), A::Click, {I::CopyButton, -1}},
    Shortcut{CtrlShift('C'), A::CopyTape},
    Shortcut{Ctrl('V'), A::Paste},
    Shortcut{Ctrl('P'), A::PrintTape},
    Shortcut{Ctrl('S'), A::SaveTape},
    Shortcut{Plain(Key::Menu), A::PaperMenu},
    Shortcut{Shift(Key::F10), A::PaperMenu},
    Shortcut{Plain(Key::F1), A::Click, {I::Label5, -1}},
    Shortcut{Plain(Key::Delete), A::Click, {I::CancelEntry, -1}},
    Shortcut{Ctrl(Key::Backspace), A::Click, {I::CmdBack, -1}},
    Shortcut{Plain(Key::F9), A::Click, {I::SINAL, 1}},
    Shortcut{Ctrl('M'), A::Click, {I::MemoKey, 0}},
    Shortcut{Ctrl('Q'), A::Click, {I::MemoKey, 1}},
    Shortcut{Ctrl('R'), A::Click, {I::MemoKey, 2}},
    Shortcut{Ctrl('L'), A::Click, {I::MemoKey, 3}},
    Shortcut{Plain(Key::F2), A::Click, {I::quadrado, 1}},
    Shortcut{Plain(Key::F3), A::Click, {I::cubo, -1}},
    Shortcut{Shift(Key::F2), A::Click, {I::sqroot, -1}},
    Shortcut{Ctrl('I'), A::Click, {I::INVERSE, 0}},
    Shortcut{CtrlShift('P'), A::Click, {I::CmdPI, -1}},
    Shortcut{Plain(Key::PageUp), A::Click, {I::cmdvolta, -1}},
    Shortcut{Plain(Key::PageDown), A::Click, {I::cmdavanca, -1}},
    Shortcut{Plain(Key::Home), A::ClickToEnd, {I::cmdvolta, -1}, "até a primeira linha"},
    Shortcut{Plain(Key::End), A::ClickToEnd, {I::cmdavanca, -1}, "até a última linha"},
    Shortcut{Ctrl('X'), A::Click, {I::cmdcut, -1}},
    Shortcut{Ctrl('E'), A::Click, {I::cmdnote, -1}},
    Shortcut{Ctrl(Key::Left), A::Click, {I::Label4, 4}},
    Shortcut{Ctrl(Key::Right), A::Click, {I::Label4, 5}},
    Shortcut{Ctrl('0'), A::Click, {I::Label4, 0}},
    Shortcut{Ctrl('2'), A::Click, {I::Label4, 1}},
    Shortcut{Ctrl('4'), A::Click, {I::Label4, 2}},
};

constexpr bool Has(Mods mods, Mods flag) {
  return (static_cast<std::uint8_t>(mods) & static_cast<std::uint8_t>(flag)) != 0;
}

std::string_view KeyName(Key key) {
  switch (key) {
    case Key::Backspace: return "Backspace";
    case Key::Delete: return "Delete";
    case Key::PageUp: return "Page Up";
    case Key::PageDown: return "Page Down";
    case Key::Left: return "Seta para a esquerda";
    case Key::Right: return "Seta para a direita";
    case Key::Up: return "Seta para cima";
    case Key::Down: return "Seta para baixo";
    case Key::Home: return "Home";
    case Key::End: return "End";
    case Key::Menu: return "tecla de menu";
    default: return {};
  }
}

}  // namespace

std::span<const Shortcut> Shortcuts() { return kShortcuts; }

namespace {

// The chord that clicks the control, then each that clicks it to the end with its note:
// "Page Up; Home até a primeira linha".
std::string ShortcutsText(const ControlDef& def, const Shortcut& click) {
  std::string text = ChordText(click.chord);
  for (const Shortcut& s : kShortcuts) {
    if (s.action == ShortcutAction::ClickToEnd && s.control == platform::ControlRef{def.id, def.index}) {
      text += "; " + ChordText(s.chord) + " " + std::string(s.note);
    }
  }
  return text;
}

}  // namespace

const Shortcut* FindShortcut(Chord chord) {
  // a digit or a letter alone types itself: most keys end here
  if (chord.mods == Mods::None && static_cast<std::uint16_t>(chord.key) < static_cast<std::uint16_t>(Key::Backspace)) {
    return nullptr;
  }
  for (const Shortcut& s : kShortcuts) {
    if (s.chord == chord) return &s;
  }
  return nullptr;
}

const ControlDef* ControlOf(const Shortcut& shortcut) {
  if (shortcut.action != ShortcutAction::Click && shortcut.action != ShortcutAction::ClickToEnd) return nullptr;
  return FindRow(shortcut.control);
}

const Shortcut* ShortcutFor(const ControlDef& def) {
  for (const Shortcut& s : kShortcuts) {
    if (s.action == ShortcutAction::Click && s.control == platform::ControlRef{def.id, def.index}) return &s;
  }
  return nullptr;
}

const Shortcut* ShortcutFor(ShortcutAction action) {
  if (action == ShortcutAction::Click) return nullptr;
  for (const Shortcut& s : kShortcuts) {
    if (s.action == action) return &s;
  }
  return nullptr;
}

std::string ChordText(Chord chord) {
  std::string text;
  if (Has(chord.mods, Mods::Ctrl)) text += "Ctrl+";
  if (Has(chord.mods, Mods::Alt)) text += "Alt+";
  if (Has(chord.mods, Mods::Shift)) text += "Shift+";
  const auto code = static_cast<int>(chord.key);
  if (code > 0 && code < 0x80) {
    text += static_cast<char>(code);
  } else if (chord.key >= Key::F1 && chord.key <= Key::F12) {
    text += "F" + std::to_string(code - static_cast<int>(Key::F1) + 1);
  } else {
    text += KeyName(chord.key);
  }
  return text;
}

std::string ToolTipOf(const ControlDef& def) {
  const Shortcut* shortcut = ShortcutFor(def);
  // a tool tip of the table's own is the control's text and stays as it is written
  if (shortcut == nullptr || !def.extras.toolTip.empty()) return std::string(def.extras.toolTip);
  return std::string(def.extras.accessibleName) + " (" + ShortcutsText(def, *shortcut) + ")";
}

std::string AccessibleDescriptionOf(const ControlDef& def) {
  const Shortcut* shortcut = ShortcutFor(def);
  std::string text(def.extras.accessibleDescription);
  if (shortcut == nullptr) return text;
  if (!text.empty()) text += ", ";
  return text + "atalho: " + ShortcutsText(def, *shortcut);
}

}  // namespace windowdef
