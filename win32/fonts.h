#pragma once

#include "win32/gdi.h"
#include "window/controls.h"

namespace win32 {

/// Creates a control's font. The window is laid out in pixels (15 twips each), and so are its
/// fonts: 8.25 pt is 11 pixels of em height whatever the screen's dots per inch. Arial and
/// Courier New where Windows has them, else the metric-compatible Liberation faces.
Font MakeFont(const windowdef::FontDef& def);

}  // namespace win32
