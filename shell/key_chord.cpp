/*
 * Turns a Qt key press into a chord of the shortcut table. KeyOf maps digits, letters, F1 to F12
 * and a few editing and moving keys, and every other key to Key::None, which makes ChordOf return
 * nothing. ChordOf then adds the held modifiers, with Alt and Meta both counted as Alt.
 */
#include "shell/key_chord.h"

#include <QKeyEvent>

namespace shell {
namespace {

using windowdef::Key;

Key KeyOf(int qtKey) {
  // Qt gives letters their upper-case code whether Shift is held or not, so 'a' and 'A' both
  // arrive as Qt::Key_A and map to 'A'.
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return windowdef::CharKey(static_cast<char>('0' + qtKey - Qt::Key_0));
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return windowdef::CharKey(static_cast<char>('A' + qtKey - Qt::Key_A));
  // Qt::Key_F1 gives 1 and Qt::Key_F12 gives 12; F13 and above fall through to Key::None.
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return windowdef::FunctionKey(qtKey - Qt::Key_F1 + 1);
  switch (qtKey) {
    case Qt::Key_Backspace: return Key::Backspace;
    case Qt::Key_Delete: return Key::Delete;
    case Qt::Key_PageUp: return Key::PageUp;
    case Qt::Key_PageDown: return Key::PageDown;
    case Qt::Key_Left: return Key::Left;
    case Qt::Key_Right: return Key::Right;
    case Qt::Key_Up: return Key::Up;
    case Qt::Key_Down: return Key::Down;
    case Qt::Key_Home: return Key::Home;
    case Qt::Key_End: return Key::End;
    case Qt::Key_Menu: return Key::Menu;
    default: return Key::None;
  }
}

}  // namespace

std::optional<windowdef::Chord> ChordOf(const QKeyEvent& event) {
  const Key key = KeyOf(event.key());
  if (key == Key::None) return std::nullopt;
  const Qt::KeyboardModifiers held = event.modifiers();
  windowdef::Mods mods = windowdef::Mods::None;
  if (held & Qt::ControlModifier) mods = mods | windowdef::Mods::Ctrl;
  if (held & Qt::ShiftModifier) mods = mods | windowdef::Mods::Shift;
  if (held & (Qt::AltModifier | Qt::MetaModifier)) mods = mods | windowdef::Mods::Alt;
  return windowdef::Chord{key, mods};
}

}  // namespace shell
