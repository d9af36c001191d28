#pragma once

#include <QRect>
#include <cmath>

namespace shell {

/// Twips per pixel at 96 dots per inch.
inline constexpr double kTwipsPerPixel = 15.0;

/// Converts a position or length in twips to whole pixels, rounding to the nearest.
inline int TwipsToPixels(double twips) {
  return static_cast<int>(std::lround(twips / kTwipsPerPixel));
}

/// The pixel rectangle of a twips rectangle; edges are rounded separately so that controls
/// that touch in twips touch in pixels.
inline QRect TwipsRect(double left, double top, double width, double height) {
  const int x0 = TwipsToPixels(left);
  const int y0 = TwipsToPixels(top);
  return QRect(x0, y0, TwipsToPixels(left + width) - x0, TwipsToPixels(top + height) - y0);
}

}  // namespace shell
