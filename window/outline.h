#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "window/geometry.h"

namespace windowdef {

/// Returns the window outline of a picture as rectangles: the picture's full rectangle without
/// every pixel of exactly the transparent colour (alpha ignored on both sides), with picture
/// pixel (0, 0) at the origin. `pixels` holds `height` rows of `width` 32-bit 0xAARRGGBB words
/// without padding; any size works.
///
/// The rectangles come in the banded form window systems take as is: sorted by top, then left;
/// every rectangle of a band has the band's top and height; none overlap or touch side by side
/// within a band; and consecutive rows with the same opaque runs are one band.
std::vector<Rect> OutlineRects(const std::uint32_t* pixels, int width, int height, std::uint32_t transparent);

/// Whether every pixel of `r` lies inside an outline (rectangles that do not overlap, as
/// OutlineRects gives them): what the window shows of a control placed there. An empty
/// rectangle is inside nothing.
bool InsideOutline(std::span<const Rect> outline, const Rect& r);

}  // namespace windowdef
