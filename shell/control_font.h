#pragma once

#include <QFont>

#include "window/controls.h"

namespace shell {

/// The QFont of a control's font definition: Arial and the window font as Liberation Sans, Courier as
/// Liberation Mono, sized in pixels as the points would measure at 96 dots per inch.
QFont ControlFont(const windowdef::FontDef& def);

}  // namespace shell
