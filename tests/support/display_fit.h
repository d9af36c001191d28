// What the display-fit tests of both windows share: the long texts the display must show whole,
// and where a caption inks the display.
#pragma once

#include <array>

namespace testsupport {

/// Texts of 12 to 18 characters that percent and sign change can put on the display.
inline constexpr std::array<const char*, 8> kLongDisplayTexts = {
    "-12345,6788876543", "12345,6788876543",  "0,123456789012345", "-0,12345678901234",
    "-9.999.999.999,99", "-1.234.567,891234", "123456789012",      "-12345678901,2345"};

/// The first and last column of a picture where two drawings of it differ (-1: nowhere).
struct Ink {
  int left = -1, right = -1;
};

/// The ink of a width x height picture, told pixel by pixel whether the two drawings differ.
template <class Differs>
Ink InkColumns(int width, int height, Differs differs) {
  Ink ink;
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < height; ++y) {
      if (!differs(x, y)) continue;
      if (ink.left < 0) ink.left = x;
      ink.right = x;
      break;
    }
  }
  return ink;
}

}  // namespace testsupport
