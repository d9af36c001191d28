#pragma once

#include <QImage>
#include <QRegion>
#include <QRgb>
#include <vector>

#include "window/geometry.h"

namespace shell {

/// Returns the region of outline rectangles in their banded form (windowdef::OutlineRects), set
/// in one go.
QRegion RegionOf(const std::vector<windowdef::Rect>& rects);

/// Returns the window outline of a picture: its full rectangle without every pixel of exactly
/// the transparent colour (alpha ignored), with picture pixel (0, 0) at the region's origin.
/// Straight 32-bit pictures are read as they are; others are converted first.
QRegion MakeWindowRegion(const QImage& picture, QRgb transparent);

}  // namespace shell
