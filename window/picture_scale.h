#pragma once

#include <string>
#include <string_view>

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

}  // namespace windowdef
