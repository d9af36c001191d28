#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "window/geometry.h"

namespace windowdef {

/// The scales every picture of the window is drawn at besides 1, smallest first, for screens
/// that show a window pixel with more than one device pixel.
inline constexpr double kDenserScales[] = {1.5, 2.0};

/// Returns the file name of a picture drawn at a scale: the name itself at 1, "face@2x.png" for
/// "face.png" at 2, "face@1.5x.png" at 1.5.
std::string ScaledName(std::string_view name, double scale);

/// Returns the scale whose pictures suit a screen showing a window pixel with
/// `devicePixelRatio` device pixels: that ratio if the pictures are drawn at it, else the next
/// larger scale they are drawn at (a picture shrunk a little stays sharper than one blown up),
/// else the largest; 1 at a ratio of 1 or less.
double PictureScaleFor(double devicePixelRatio);

/// Returns whether two scales are the same, allowing for a ratio computed in floating point.
bool SameScale(double a, double b);

/// Returns a length in window pixels in the device pixels of a scale, rounded up: the size of
/// a picture drawn at that scale.
int ScaledSize(int pixels, double scale);

/// Returns a screen's ratio of device pixels to window pixels from its dots per inch (96 is 1).
double RatioFromDpi(int dpi);

/// Returns a length in twips in the device pixels of a screen at a ratio, rounded up as a
/// picture's size is (15 twips are one window pixel at a ratio of 1).
int DevicePixelsFromTwips(int twips, double ratio);

/// Returns the em height in device pixels of a font of `points` on a screen at a ratio: the
/// window's fonts are sized as on a 96 dpi screen, grown by the ratio, rounded to the nearest.
int FontPixels(double points, double ratio);

/// Returns a rectangle in window pixels in the device pixels of a ratio: each edge is placed on
/// the nearest device pixel, so that rectangles that touch in window pixels still touch and
/// none overlaps its neighbour.
Rect DeviceRect(const Rect& pixels, double ratio);

/// Returns the window pixel a device pixel of a screen at a ratio shows (the inverse of
/// DeviceRect for every pixel of a rectangle).
Point WindowPoint(Point device, double ratio);

/// Returns the size in device pixels of the client area on a screen at a ratio: the size its
/// pictures are drawn at there.
Point DeviceClientSize(double ratio);

/// Returns a picture (rows of 32-bit words, no padding) resized to `toWidth` x `toHeight` by
/// taking for each new pixel the one under its centre: a picture drawn at a larger scale shown
/// at a ratio no set is drawn at. Colours stay exact, so a transparent key colour stays one.
std::vector<std::uint32_t> ResizeNearest(const std::uint32_t* pixels, int width, int height, int toWidth, int toHeight);

}  // namespace windowdef
