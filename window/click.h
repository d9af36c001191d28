#pragma once

#include "window/controls.h"

namespace engine {
class Calculator;
}

namespace windowdef {

/// The route from a click to the handler of the calculator or of its tape: runs the handler a
/// click on `def` calls, with the control's index. False for a control whose click the window
/// itself answers (Controller::Click: note, copy, off, the about box) or that has no click
/// handler (the display, legends, pictures). Failures the handler does not trap itself pass
/// through.
bool RunClick(const ControlDef& def, engine::Calculator& calc);

}  // namespace windowdef
