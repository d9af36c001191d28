// How a key is drawn: its face, the two-pixel bevel and where its caption stands.
#include <gtest/gtest.h>

#include <vector>

#include "window/controls.h"
#include "window/key_face.h"
#include "window/picture_scale.h"

namespace {

using windowdef::KeyFaceOf;

// The colour each pixel of a key gets, painted in the order given.
std::vector<std::uint32_t> Paint(const windowdef::KeyFace& key, int w, int h) {
  // Every pixel starts as the face colour, and each bevel stroke then overwrites its rectangle in
  // the order listed, so where strokes overlap, as at the corners, the later stroke decides the
  // colour.
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w * h), key.face);
  for (const windowdef::BevelStroke& s : key.bevel) {
    for (int y = s.rect.y; y < s.rect.bottom(); ++y) {
      for (int x = s.rect.x; x < s.rect.right(); ++x) {
        // Reports any stroke that reaches past the w by h key, naming the offending pixel.
        EXPECT_TRUE(x >= 0 && x < w && y >= 0 && y < h) << x << "," << y;
        // Pixels are stored row by row, so (x, y) sits at y*w+x; y is widened to size_t before the
        // multiply.
        pixels[static_cast<std::size_t>(y) * w + x] = s.rgb;
      }
    }
  }
  return pixels;
}

TEST(KeyFace, ABevelOfTwoPixelsLightAboveDarkBelowSwappedWhileDown) {
  constexpr int kW = 20, kH = 14;
  constexpr std::uint32_t kFace = 0x808080;
  const auto up = Paint(KeyFaceOf(kW, kH, kFace, false), kW, kH);
  const auto down = Paint(KeyFaceOf(kW, kH, kFace, true), kW, kH);
  const auto at = [](const std::vector<std::uint32_t>& p, int x, int y) {
    return p[static_cast<std::size_t>(y) * kW + x];
  };
  struct Row {
    int x, y;
    std::uint32_t up, down;
  };
  // Each row samples one pixel with its colour while up and while down: the outer ring is light
  // above and left and dark below and right, the ring one pixel in is a softer shade, and pressing
  // swaps them while the centre keeps the face.
  for (const Row& r : {Row{5, 0, 0xFFFFFF, 0x101010}, Row{0, 5, 0xFFFFFF, 0x101010},            // outer top, left
                       Row{5, kH - 1, 0x101010, 0xFFFFFF}, Row{kW - 1, 5, 0x101010, 0xFFFFFF},  // outer bottom, right
                       Row{5, 1, 0xA0A0A0, 0x505050}, Row{kW - 2, 5, 0x505050, 0xA0A0A0},       // inner shades
                       Row{0, 0, 0xFFFFFF, 0x101010}, Row{kW - 1, kH - 1, 0x101010, 0xFFFFFF},  // corners
                       Row{kW / 2, kH / 2, kFace, kFace}}) {
    SCOPED_TRACE(testing::Message() << r.x << "," << r.y);
    EXPECT_EQ(at(up, r.x, r.y), r.up);
    EXPECT_EQ(at(down, r.x, r.y), r.down);
  }
  // For 20 by 14 the caption area is {2,2,16,10} up; pressed it moves one pixel right and down to
  // {3,3,16,10} and keeps its size.
  EXPECT_EQ(KeyFaceOf(kW, kH, kFace, false).inner, (windowdef::Rect{2, 2, kW - 4, kH - 4}));
  EXPECT_EQ(KeyFaceOf(kW, kH, kFace, true).inner, (windowdef::Rect{3, 3, kW - 4, kH - 4}));
  EXPECT_EQ(KeyFaceOf(kW, kH, windowdef::kNoColour, false).face, windowdef::kKeyDefaultFace);
  // Each channel is scaled by 125/100 and capped: 0xF0=240 gives 300, capped to 255=0xFF; 0xA0=160
  // gives 200=0xC8; 0x10=16 gives 20=0x14.
  EXPECT_EQ(windowdef::ScaleColour(0xF0A010, 125, 100), 0xFFC814u);  // channels stop at 255
}

TEST(KeyFace, OnADenserScreenEachWindowPixelOfTheKeyIsTheRatiosDevicePixels) {
  constexpr int kW = 20, kH = 14;
  constexpr std::uint32_t kFace = 0x808080;
  for (const double ratio : {1.0, 1.25, 1.5, 2.0}) {
    SCOPED_TRACE(testing::Message() << "ratio " << ratio);
    const windowdef::Rect device = windowdef::DeviceRect({0, 0, kW, kH}, ratio);
    const auto window = Paint(KeyFaceOf(kW, kH, kFace, false), kW, kH);
    const auto dense = Paint(windowdef::DeviceKeyFace(kW, kH, kFace, false, ratio), device.width, device.height);
    // every device pixel has the colour of the window pixel it shows
    for (int y = 0; y < device.height; ++y) {
      for (int x = 0; x < device.width; ++x) {
        // Maps the device pixel back to the window pixel it shows, so fractional ratios such as
        // 1.25 must not give a bevel row the wrong shade.
        const windowdef::Point p = windowdef::WindowPoint({x, y}, ratio);
        ASSERT_EQ(dense[static_cast<std::size_t>(y * device.width + x)],
                  window[static_cast<std::size_t>(p.y * kW + p.x)])
            << x << "," << y;
      }
    }
    EXPECT_EQ(windowdef::DeviceKeyFace(kW, kH, kFace, true, ratio).inner,
              windowdef::DeviceRect({3, 3, kW - 4, kH - 4}, ratio));
  }
}

}  // namespace
