#include "window/picture_scale.h"

#include <cmath>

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

int ScaledSize(int pixels, double scale) { return static_cast<int>(std::ceil(pixels * scale - kScaleSlack)); }

double RatioFromDpi(int dpi) { return dpi > 0 ? dpi / 96.0 : 1.0; }

int DevicePixelsFromTwips(int twips, double ratio) {
  return static_cast<int>(std::ceil(twips * ratio / 15.0 - kScaleSlack));
}

int FontPixels(double points, double ratio) { return static_cast<int>(std::lround(points * 96.0 / 72.0 * ratio)); }

Rect DeviceRect(const Rect& pixels, double ratio) {
  const auto edge = [ratio](int at) { return static_cast<int>(std::lround(at * ratio)); };
  const int left = edge(pixels.x);
  const int top = edge(pixels.y);
  return {left, top, edge(pixels.right()) - left, edge(pixels.bottom()) - top};
}

}  // namespace windowdef
