#pragma once

#include <windows.h>

#include "win32/gdi.h"
#include "win32/surface.h"
#include "window/controls.h"
#include "window/pictures.h"

namespace win32 {

/// Paints a flat key: its face colour with a two-pixel bevel (light above and left, dark below
/// and right; swapped while pushed in), its caption or picture in the middle (one pixel lower
/// and to the right while pushed in), and the dotted focus rectangle when asked. The key is
/// drawn in `scratch` (at least the key's size) and copied to the window in one piece. On a
/// screen at a ratio other than 1 each window pixel of the key takes its device pixels, and
/// `picture` is the key's picture as that screen shows it (the compiled-in one when nullptr).
/// `area` is where the key goes in `dc`, in device pixels.
void PaintKey(HDC dc, const RECT& area, const windowdef::ControlDef& def, bool down, bool focusRect, HFONT font,
              Surface& scratch, double ratio = 1.0, const windowdef::Bitmap* picture = nullptr);

/// Loads the program's icon (resource 1) at a size; empty where the program has none.
Icon AppIcon(HINSTANCE instance, int size);

/// Makes a mouse pointer from a compiled-in picture with alpha and its hot spot.
Icon CursorFrom(const windowdef::Bitmap& picture, int hotX, int hotY);

}  // namespace win32
