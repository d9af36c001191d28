#pragma once

#include <cstdint>

#include "window/controls.h"

namespace engine {
class Calculator;
}

namespace windowdef {

/// What became of a click on a control.
enum class ClickResult : std::uint8_t {
  Unhandled,  ///< the control has no click handler (the display, legends, pictures)
  Handled,    ///< the calculator's or the tape's handler ran; the window shows the result
  Export,     ///< cmdnote: the window writes the tape to a file and opens it
  Copy,       ///< CopyButton: the window puts the display on the clipboard
  Close,      ///< cmdoff, Command1: the window closes
  About,      ///< Label5: the window shows the about box
};

/// The one route from a click to its handler: runs the handler of the calculator or of its
/// tape that a click on `def` calls, with the control's index, and returns what is left for
/// the window to do. Failures the handler does not trap itself pass through.
ClickResult RunClick(const ControlDef& def, engine::Calculator& calc);

}  // namespace windowdef
