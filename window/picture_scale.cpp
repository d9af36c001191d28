/*
 * Converts lengths between window pixels, twips, font points and device pixels at a screen's
 * ratio, and picks, names and resizes the pictures drawn for that ratio. The scale from
 * PictureScaleFor names a picture through ScaledName and sizes it through ScaledSize. DeviceRect
 * and WindowPoint map rectangles and pointer positions in opposite directions with the same
 * rounding. The two roundings up subtract kScaleSlack before ceil, so a ratio that floating point
 * computes a hair too large does not grow a size by a whole pixel.
 */
#include "window/picture_scale.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "window/controls.h"

namespace windowdef {
namespace {

// Scales are compared with room for the rounding of a screen's ratio (1.5 may come as 1.4999).
constexpr double kScaleSlack = 1e-3;

}  // namespace

bool SameScale(double a, double b) { return std::abs(a - b) < kScaleSlack; }

std::string ScaledName(std::string_view name, double scale) {
  if (SameScale(scale, 1.0)) return std::string(name);
  const std::size_t dot = name.find_last_of('.');
  const std::string_view stem = dot == std::string_view::npos ? name : name.substr(0, dot);
  const std::string_view extension = dot == std::string_view::npos ? std::string_view() : name.substr(dot);
  // written out by hand: a formatted number would follow the locale's decimal separator
  const long hundredths = std::lround(scale * 100);
  std::string factor = "@" + std::to_string(hundredths / 100);
  if (const long fraction = hundredths % 100; fraction != 0) {
    factor += '.';
    factor += static_cast<char>('0' + fraction / 10);
    if (fraction % 10 != 0) factor += static_cast<char>('0' + fraction % 10);
  }
  return std::string(stem) + factor + "x" + std::string(extension);
}

double PictureScaleFor(double devicePixelRatio) {
  double chosen = 1.0;
  if (devicePixelRatio <= 1.0 + kScaleSlack) return chosen;
  for (const double scale : kDenserScales) {
    chosen = scale;
    if (scale + kScaleSlack >= devicePixelRatio) break;
  }
  return chosen;
}

// For example, 10 pixels at 1.5 gives ceil(14.999), which is 15. Without the slack, a ratio of
// 1.5001 would give 16.
int ScaledSize(int pixels, double scale) { return static_cast<int>(std::ceil(pixels * scale - kScaleSlack)); }

// For example, 144 dpi gives 1.5; a dpi of zero or less counts as 1.
double RatioFromDpi(int dpi) { return dpi > 0 ? dpi / 96.0 : 1.0; }

int DevicePixelsFromTwips(int twips, double ratio) {
  return static_cast<int>(std::ceil(twips * ratio / 15.0 - kScaleSlack));
}

// For example, 9 points gives 12 pixels at a ratio of 1 and 18 at 1.5.
int FontPixels(double points, double ratio) { return static_cast<int>(std::lround(points * 96.0 / 72.0 * ratio)); }

// Each edge is rounded, rather than the width, so neighbours share a rounded edge. At 1.5, a
// rectangle at x 1 of width 1 gets left 2 and right 3. The neighbour at x 2 also starts at
// lround(3), which is 3.
Rect DeviceRect(const Rect& pixels, double ratio) {
  const auto edge = [ratio](int at) { return static_cast<int>(std::lround(at * ratio)); };
  const int left = edge(pixels.x);
  const int top = edge(pixels.y);
  return {left, top, edge(pixels.right()) - left, edge(pixels.bottom()) - top};
}

// The floor only estimates the pixel, and the two loops correct the estimate against lround. At
// 1.5 with d = 2, the estimate is 1; lround(1.5) is 2, which is not above d, and lround(3.0) is 3,
// which is, so the result is 1.
Point WindowPoint(Point device, double ratio) {
  // the pixel whose DeviceRect holds the device pixel: the largest p with lround(p * ratio) <= d
  const auto back = [ratio](int d) {
    int p = static_cast<int>(std::floor((d + 0.5) / ratio));
    while (p > 0 && std::lround(p * ratio) > d) --p;
    while (std::lround((p + 1) * ratio) <= d) ++p;
    return p;
  };
  return {back(device.x), back(device.y)};
}

Point DeviceClientSize(double ratio) {
  return {DevicePixelsFromTwips(kClientWidthTwips, ratio), DevicePixelsFromTwips(kClientHeightTwips, ratio)};
}

// The caller must pass width * height pixels. The output is zero-filled and returned as is when
// the source is empty. The source columns are computed once and reused for every row. For example,
// 3 columns shrunk to 2 take source columns 0 and 2 (0.75 and 2.25 truncated), and min keeps an
// index on the last column.
std::vector<std::uint32_t> ResizeNearest(const std::uint32_t* pixels, int width, int height, int toWidth,
                                         int toHeight) {
  std::vector<std::uint32_t> out(static_cast<std::size_t>(toWidth) * static_cast<std::size_t>(toHeight));
  if (width <= 0 || height <= 0) return out;
  std::vector<int> columns(static_cast<std::size_t>(toWidth));
  for (int x = 0; x < toWidth; ++x) {
    columns[static_cast<std::size_t>(x)] = std::min(width - 1, static_cast<int>((x + 0.5) * width / toWidth));
  }
  for (int y = 0; y < toHeight; ++y) {
    const int from = std::min(height - 1, static_cast<int>((y + 0.5) * height / toHeight));
    const std::uint32_t* row = pixels + static_cast<std::ptrdiff_t>(from) * width;
    std::uint32_t* to = out.data() + static_cast<std::ptrdiff_t>(y) * toWidth;
    for (int x = 0; x < toWidth; ++x) to[x] = row[columns[static_cast<std::size_t>(x)]];
  }
  return out;
}

}  // namespace windowdef
