/*
 * Works out how a key is drawn. KeyFaceOf picks the face colour, makes lighter and darker inner
 * bevel colours from it with ScaleColour, and lays out two one-pixel rings of strokes and the
 * inner box in window pixels. DeviceKeyFace then maps those rectangles to device pixels at a
 * screen ratio.
 */
#include "window/key_face.h"

#include <algorithm>

#include "window/controls.h"
#include "window/picture_scale.h"

namespace windowdef {

std::uint32_t ScaleColour(std::uint32_t rgb, int num, int den) {
  std::uint32_t out = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    // Each byte is scaled on its own, so no channel carries into the next; e.g. 0xC0 (192) gives
    // 240 at 125/100 and 120 at 100/160.
    const int c = static_cast<int>((rgb >> shift) & 0xFF) * num / den;
    out |= static_cast<std::uint32_t>(std::min(c, 255)) << shift;
  }
  return out;
}

KeyFace KeyFaceOf(int width, int height, std::uint32_t face, bool down) {
  KeyFace key;
  key.face = face == kNoColour ? kKeyDefaultFace : face;
  const std::uint32_t outerLight = 0xFFFFFF;
  const std::uint32_t innerLight = ScaleColour(key.face, 125, 100);
  const std::uint32_t outerDark = 0x101010;
  const std::uint32_t innerDark = ScaleColour(key.face, 100, 160);
  const std::uint32_t tl1 = down ? outerDark : outerLight;
  const std::uint32_t tl2 = down ? innerDark : innerLight;
  const std::uint32_t br1 = down ? outerLight : outerDark;
  const std::uint32_t br2 = down ? innerLight : innerDark;
  const int x1 = width - 1;
  const int y1 = height - 1;
  // lines from (x0, y) to (x1, y) and (x, y0) to (x, y1), both ends included
  const auto horizontal = [](int x0, int x, int y, std::uint32_t rgb) {
    return BevelStroke{{x0, y, x - x0 + 1, 1}, rgb};
  };
  const auto vertical = [](int x, int y0, int y, std::uint32_t rgb) {
    return BevelStroke{{x, y0, 1, y - y0 + 1}, rgb};
  };
  // Outer ring first, then inner. Bottom and right strokes take the corners, so top and left stop
  // a pixel short: at width 20 the bottom is {0, 19, 20, 1}, the top {0, 0, 19, 1}.
  key.bevel = {horizontal(0, x1, y1, br1),    vertical(x1, 0, y1, br1),           horizontal(0, x1 - 1, 0, tl1),
               vertical(0, 0, y1 - 1, tl1),   horizontal(1, x1 - 1, y1 - 1, br2), vertical(x1 - 1, 1, y1 - 1, br2),
               horizontal(1, x1 - 2, 1, tl2), vertical(1, 1, y1 - 2, tl2)};
  const int shift = down ? 1 : 0;
  // Pressing moves the box by one pixel; its size stays the same.
  key.inner = {2 + shift, 2 + shift, width - 4, height - 4};
  return key;
}

KeyFace DeviceKeyFace(int width, int height, std::uint32_t face, bool down, double ratio) {
  KeyFace key = KeyFaceOf(width, height, face, down);
  if (SameScale(ratio, 1.0)) return key;
  for (BevelStroke& stroke : key.bevel) stroke.rect = DeviceRect(stroke.rect, ratio);
  key.inner = DeviceRect(key.inner, ratio);
  return key;
}

}  // namespace windowdef
