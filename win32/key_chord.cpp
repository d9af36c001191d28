/*
 * KeyOf maps a virtual-key code to the shortcut table's Key, and ChordOf adds the modifiers to
 * make a Chord. ChordOfMessage reads Ctrl and Shift from the key state and Alt from the message's
 * flags.
 */
#include "win32/key_chord.h"

namespace win32 {
namespace {

using windowdef::Key;

Key KeyOf(WPARAM vk) {
  // Digit and letter virtual-key codes equal their ASCII characters, so a letter gives its capital
  // whether or not Shift is held.
  if (vk >= '0' && vk <= '9') return windowdef::CharKey(static_cast<char>(vk));
  if (vk >= 'A' && vk <= 'Z') return windowdef::CharKey(static_cast<char>(vk));
  // VK_NUMPAD7 gives '0' + 7, that is '7'.
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return windowdef::CharKey(static_cast<char>('0' + (vk - VK_NUMPAD0)));
  // VK_F1 gives 1 and VK_F12 gives 12.
  if (vk >= VK_F1 && vk <= VK_F12) return windowdef::FunctionKey(static_cast<int>(vk - VK_F1) + 1);
  switch (vk) {
    case VK_BACK: return Key::Backspace;
    case VK_DELETE: return Key::Delete;
    case VK_PRIOR: return Key::PageUp;
    case VK_NEXT: return Key::PageDown;
    case VK_LEFT: return Key::Left;
    case VK_RIGHT: return Key::Right;
    case VK_UP: return Key::Up;
    case VK_DOWN: return Key::Down;
    case VK_HOME: return Key::Home;
    case VK_END: return Key::End;
    case VK_APPS: return Key::Menu;
    default: return Key::None;
  }
}

// The high bit is set when the key was down as the message being handled was posted.
bool Held(int vk) { return (GetKeyState(vk) & 0x8000) != 0; }

}  // namespace

std::optional<windowdef::Chord> ChordOf(WPARAM virtualKey, bool ctrl, bool shift, bool alt) {
  const Key key = KeyOf(virtualKey);
  // A key that no shortcut uses gives no chord, whatever modifiers are held.
  if (key == Key::None) return std::nullopt;
  windowdef::Mods mods = windowdef::Mods::None;
  if (ctrl) mods = mods | windowdef::Mods::Ctrl;
  if (shift) mods = mods | windowdef::Mods::Shift;
  if (alt) mods = mods | windowdef::Mods::Alt;
  return windowdef::Chord{key, mods};
}

std::optional<windowdef::Chord> ChordOfMessage(UINT message, WPARAM virtualKey, LPARAM flags) {
  if (message != WM_KEYDOWN && message != WM_SYSKEYDOWN) return std::nullopt;
  // bit 29: Alt was held (WM_SYSKEYDOWN without it is F10, or a key while no window has the focus)
  const bool alt = (static_cast<DWORD>(flags) & (1UL << 29U)) != 0;
  return ChordOf(virtualKey, Held(VK_CONTROL), Held(VK_SHIFT), alt);
}

}  // namespace win32
