#pragma once

#include <span>

#include "win32/gdi.h"
#include "window/geometry.h"

namespace win32 {

/// Builds a region from the outline's rectangles in one call (ExtCreateRegion); the rectangles
/// are banded as windowdef::OutlineRects gives them. An empty region for no rectangles.
Region RegionFromRects(std::span<const windowdef::Rect> rects);

/// The main window's outline: the skin's pixels without its transparent colour, cut to the
/// client area.
Region SkinOutline();

}  // namespace win32
