#pragma once

#include <windows.h>

#include <optional>

#include "window/shortcuts.h"

namespace win32 {

/// Returns the chord a key press makes in the shortcut table's terms (a virtual-key code of
/// WM_KEYDOWN or WM_SYSKEYDOWN, with the modifier keys held), or nothing for a key that no
/// shortcut is made of. The numeric keypad's digits count as the digit keys.
std::optional<windowdef::Chord> ChordOf(WPARAM virtualKey, bool ctrl, bool shift, bool alt);

/// The same for a key press now, reading the modifier keys' state as the message left it.
std::optional<windowdef::Chord> ChordOfMessage(UINT message, WPARAM virtualKey, LPARAM flags);

}  // namespace win32
