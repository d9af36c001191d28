#pragma once

#include <QImage>
#include <QRegion>
#include <QRgb>

namespace shell {

/// Returns the window outline of a picture: its full rectangle without every pixel of exactly
/// the transparent colour (alpha ignored), with picture pixel (0, 0) at the region's origin.
/// Built from the opaque runs of each row in one go; any picture size works.
QRegion MakeWindowRegion(const QImage& picture, QRgb transparent);

}  // namespace shell
