#pragma once

#include <array>
#include <cstdint>

#include "window/geometry.h"

namespace windowdef {

/// The face colour of a key whose row gives none.
inline constexpr std::uint32_t kKeyDefaultFace = 0xC0C0C0;

/// One stroke of a key's bevel: a one-pixel-wide rectangle and its colour (0xRRGGBB).
struct BevelStroke {
  Rect rect;
  std::uint32_t rgb = 0;
};

/// How a key of `width` x `height` pixels is drawn: its face, the two-pixel bevel (light above
/// and left, dark below and right; swapped while held down), painted in order, and the box its
/// caption or picture is centred in (one pixel down and right while held down).
struct KeyFace {
  std::uint32_t face = kKeyDefaultFace;
  std::array<BevelStroke, 8> bevel{};
  Rect inner;
};

/// Returns how a key with the face colour `face` (kNoColour for the default) is drawn.
KeyFace KeyFaceOf(int width, int height, std::uint32_t face, bool down);

/// Returns how a key of `width` x `height` window pixels is drawn on a screen at a ratio: the
/// strokes and the inner box of KeyFaceOf in device pixels (a bevel two window pixels wide).
KeyFace DeviceKeyFace(int width, int height, std::uint32_t face, bool down, double ratio);

/// Returns a colour with each channel scaled by num/den, at most 255.
std::uint32_t ScaleColour(std::uint32_t rgb, int num, int den);

}  // namespace windowdef
