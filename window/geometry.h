#pragma once

#include <cmath>

namespace windowdef {

/// Twips per pixel at 96 dots per inch.
inline constexpr double kTwipsPerPixel = 15.0;

/// A point in window pixels.
struct Point {
  int x = 0;
  int y = 0;
  bool operator==(const Point&) const = default;
};

/// A rectangle in window pixels: its top-left corner and its size; right() and bottom() lie
/// just outside it.
struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  constexpr int right() const { return x + width; }
  constexpr int bottom() const { return y + height; }
  constexpr bool empty() const { return width <= 0 || height <= 0; }
  constexpr bool contains(Point p) const { return p.x >= x && p.x < right() && p.y >= y && p.y < bottom(); }
  constexpr bool contains(const Rect& r) const {
    return r.x >= x && r.y >= y && r.right() <= right() && r.bottom() <= bottom();
  }
  /// Returns the centre, rounded down.
  constexpr Point centre() const { return {x + (width - 1) / 2, y + (height - 1) / 2}; }
  /// Returns the smallest rectangle holding both (an empty one counts as nothing).
  constexpr Rect united(const Rect& r) const {
    if (r.empty()) return *this;
    if (empty()) return r;
    const int left = x < r.x ? x : r.x;
    const int top = y < r.y ? y : r.y;
    const int rightmost = right() > r.right() ? right() : r.right();
    const int low = bottom() > r.bottom() ? bottom() : r.bottom();
    return {left, top, rightmost - left, low - top};
  }
  bool operator==(const Rect&) const = default;
};

/// Converts a position or length in twips to whole pixels, rounding to the nearest.
inline int TwipsToPixels(double twips) { return static_cast<int>(std::lround(twips / kTwipsPerPixel)); }

/// Returns the pixel rectangle of a twips rectangle; edges are rounded separately so that
/// controls that touch in twips touch in pixels.
inline Rect TwipsRect(double left, double top, double width, double height) {
  const int x0 = TwipsToPixels(left);
  const int y0 = TwipsToPixels(top);
  return {x0, y0, TwipsToPixels(left + width) - x0, TwipsToPixels(top + height) - y0};
}

/// Returns the horizontal scale that fits a one-line text `textWidth` wide into `boxWidth`: 1
/// when it fits, less when it is wider. A display text wider than its label is drawn whole,
/// condensed, so that its sign and leading digits stay in view.
inline double CondenseToFit(double textWidth, double boxWidth) {
  return textWidth > boxWidth && boxWidth > 0 ? boxWidth / textWidth : 1.0;
}

}  // namespace windowdef
