#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "window/controls.h"

namespace windowdef {

/// A key of the keyboard as the shortcuts name it, whatever the toolkit calls it. The digit and
/// letter keys are their ASCII codes ('0'..'9', 'A'..'Z'); a front end maps its own key events to
/// these, the numeric keypad's digits to the digit keys.
enum class Key : std::uint16_t {
  None = 0,
  Backspace = 0x100,
  Delete,
  PageUp,
  PageDown,
  Left,
  Right,
  Up,
  Down,
  Home,
  End,
  Menu,  ///< the context-menu key
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
};

/// Returns the key of a digit ('0'..'9') or a letter ('A'..'Z', 'a'..'z'); Key::None otherwise.
constexpr Key CharKey(char c) {
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')) return static_cast<Key>(c);
  return Key::None;
}

/// Returns function key F1..F12 by its number; Key::None outside that range.
constexpr Key FunctionKey(int n) {
  if (n < 1 || n > 12) return Key::None;
  return static_cast<Key>(static_cast<int>(Key::F1) + n - 1);
}

/// The modifier keys held with a key, as flags.
enum class Mods : std::uint8_t { None = 0, Ctrl = 1, Shift = 2, Alt = 4 };

constexpr Mods operator|(Mods a, Mods b) {
  return static_cast<Mods>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}

/// A key pressed with exactly these modifiers. Alt (and AltGr, which arrives as Ctrl+Alt) is in no
/// shortcut, so the characters a keyboard layout types with AltGr stay typed characters.
struct Chord {
  Key key = Key::None;
  Mods mods = Mods::None;
  constexpr bool operator==(const Chord&) const = default;
};

/// What a shortcut does.
enum class ShortcutAction : std::uint8_t {
  Click,       ///< clicks its control: the same route as a mouse click on it
  ClickToEnd,  ///< clicks its control (a paper arrow) again and again until the paper stays put
  CopyTape,    ///< puts the whole tape on the clipboard, as "Copiar fita"
  Paste,       ///< enters the number on the clipboard
  PrintTape,   ///< the print dialog for the tape, as "Imprimir fita…"
  SaveTape,    ///< saves the tape to a file the user names, as "Salvar fita como…"
  PaperMenu,   ///< opens the paper's menu, as a right click on the paper does
};

/// One row of the shortcut table; `control` names the control a Click or ClickToEnd row clicks,
/// and `note` says what a ClickToEnd row does beyond a click (Portuguese, UTF-8).
struct Shortcut {
  Chord chord;
  ShortcutAction action;
  platform::ControlRef control = {};
  std::string_view note = {};
};

/// Every shortcut of the main window. The typed characters (digits, operators, Enter, "%", the
/// decimal marks, Backspace, Esc) are no shortcuts and keep their own route.
std::span<const Shortcut> Shortcuts();

/// Returns the shortcut a chord runs, or nullptr.
const Shortcut* FindShortcut(Chord chord);

/// Returns the control a Click or ClickToEnd shortcut clicks, or nullptr for the other actions.
const ControlDef* ControlOf(const Shortcut& shortcut);

/// Returns the first shortcut that clicks the control, or nullptr.
const Shortcut* ShortcutFor(const ControlDef& def);

/// Returns the first shortcut that runs an action other than Click, or nullptr.
const Shortcut* ShortcutFor(ShortcutAction action);

/// Returns how the keyboard names a chord, as the program shows it: "Ctrl+Shift+C", "F9", "Delete",
/// "Ctrl+Seta para a esquerda" (UTF-8).
std::string ChordText(Chord chord);

/// Returns a control's tool tip: the table's own where it has one ("Copiar para área de
/// transferência", whose shortcut its description names), else for a control with a shortcut
/// its name followed by the shortcut in parentheses ("ao quadrado (F2)"), and by the chord that
/// clicks it to the end with its note ("rolar papel para trás (Page Up; Home até a primeira
/// linha)").
std::string ToolTipOf(const ControlDef& def);

/// Returns what a screen reader tells of a control beyond its name: its description, followed by
/// its shortcut ("interruptor da impressora, atalho: Ctrl+Seta para a esquerda") and the chord
/// that clicks it to the end ("atalho: Page Up; Home até a primeira linha").
std::string AccessibleDescriptionOf(const ControlDef& def);

}  // namespace windowdef
