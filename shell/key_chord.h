#pragma once

#include <optional>

#include "window/shortcuts.h"

class QKeyEvent;

namespace shell {

/// Returns the chord a key press makes in the shortcut table's terms, or nothing for a key that
/// no shortcut is made of. A key of the numeric keypad counts as the same key elsewhere; the
/// Meta key counts as Alt, so that it takes part in no shortcut.
std::optional<windowdef::Chord> ChordOf(const QKeyEvent& event);

}  // namespace shell
