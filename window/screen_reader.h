#pragma once

#include "window/controls.h"

namespace windowdef {

/// Whether screen readers are shown the control: only what a sighted user finds in the window,
/// a control wholly inside the client area that says something (a name of its own or a
/// caption). The controls placed outside the window (the focus holder Operator(5), the option
/// buttons, Command1), the pictures, the lines and the zone that selects nothing are not.
bool ShownToScreenReaders(const ControlDef& def);

}  // namespace windowdef
