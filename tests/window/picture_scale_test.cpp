// Which set of pictures a screen shows, and how a picture drawn at a scale is named and sized.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "window/controls.h"
#include "window/picture_scale.h"

namespace {

TEST(PictureScale, AScreenGetsTheSetDrawnAtItsRatioElseTheNextLargerElseTheLargest) {
  const struct {
    double ratio;
    double scale;
  } cases[] = {
      {0.5, 1.0}, {1.0, 1.0},    {1.0004, 1.0}, {1.25, 1.5}, {1.4999, 1.5},
      {1.5, 1.5}, {1.5004, 1.5}, {1.75, 2.0},   {2.0, 2.0},  {3.0, 2.0},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(windowdef::PictureScaleFor(c.ratio), c.scale) << "ratio " << c.ratio;
  }
}

TEST(PictureScale, APictureDrawnAtAScaleIsNamedAndSizedByIt) {
  const struct {
    const char* name;
    double scale;
    const char* scaled;
  } names[] = {
      {"face.png", 1.0, "face.png"},          {"face.png", 2.0, "face@2x.png"},
      {"face.png", 1.5, "face@1.5x.png"},     {"arrow_up.png", 1.25, "arrow_up@1.25x.png"},
      {"icon.v2.png", 2.0, "icon.v2@2x.png"}, {"plain", 2.0, "plain@2x"},
  };
  for (const auto& n : names) {
    EXPECT_EQ(windowdef::ScaledName(n.name, n.scale), n.scaled) << n.name << " at " << n.scale;
  }
  // sizes are rounded up, so that a picture drawn at a scale covers all it stands on
  EXPECT_EQ(windowdef::ScaledSize(323, 1.0), 323);
  EXPECT_EQ(windowdef::ScaledSize(323, 2.0), 646);
  EXPECT_EQ(windowdef::ScaledSize(323, 1.5), 485);
  EXPECT_EQ(windowdef::ScaledSize(10, 1.5), 15);
}

TEST(PictureScale, WindowPixelsAndTwipsLandOnDevicePixelsWithoutGapsOrOverlaps) {
  const struct {
    int dpi;
    double ratio;
  } screens[] = {{96, 1.0}, {120, 1.25}, {144, 1.5}, {168, 1.75}, {192, 2.0}};
  for (const auto& s : screens) {
    EXPECT_DOUBLE_EQ(windowdef::RatioFromDpi(s.dpi), s.ratio);
    // the client area in twips comes out at the size its pictures are drawn at
    EXPECT_EQ(windowdef::DevicePixelsFromTwips(windowdef::kClientWidthTwips, s.ratio),
              windowdef::ScaledSize(windowdef::kClientWidth, s.ratio))
        << s.dpi << " dpi";
    // a row of one-pixel cells, each laid out on its own, tiles the device pixels exactly
    int next = 0;
    for (int x = 0; x < 9; ++x) {
      const windowdef::Rect cell = windowdef::DeviceRect({x, 3, 1, 2}, s.ratio);
      EXPECT_EQ(cell.x, next) << s.dpi << " dpi, cell " << x;
      EXPECT_GE(cell.width, 1);
      next = cell.right();
    }
    EXPECT_EQ(next, windowdef::DeviceRect({0, 3, 9, 2}, s.ratio).right()) << s.dpi << " dpi";
  }
  // the window's 8.25 pt is 11 pixels at 96 dpi and grows with the screen
  EXPECT_EQ(windowdef::FontPixels(8.25, 1.0), 11);
  EXPECT_EQ(windowdef::FontPixels(8.25, 1.5), 17);
  EXPECT_EQ(windowdef::FontPixels(8.25, 2.0), 22);
  EXPECT_EQ(windowdef::FontPixels(12, 1.25), 20);
  EXPECT_EQ(windowdef::DeviceRect({10, 20, 30, 40}, 1.5), (windowdef::Rect{15, 30, 45, 60}));
  EXPECT_EQ(windowdef::DeviceRect({1, 1, 1, 1}, 1.5), (windowdef::Rect{2, 2, 1, 1}));
  EXPECT_EQ(windowdef::RatioFromDpi(0), 1.0);
}

TEST(PictureScale, EveryDevicePixelBelongsToTheWindowPixelWhoseDeviceRectHoldsIt) {
  for (const double ratio : {1.0, 1.25, 1.5, 1.75, 2.0}) {
    for (int p = 0; p < 40; ++p) {
      const windowdef::Rect cell = windowdef::DeviceRect({p, p, 1, 1}, ratio);
      for (int d = cell.x; d < cell.right(); ++d) {
        EXPECT_EQ(windowdef::WindowPoint({d, d}, ratio), (windowdef::Point{p, p})) << "ratio " << ratio << ", " << d;
      }
    }
  }
  EXPECT_EQ(windowdef::DeviceClientSize(2.0),
            (windowdef::Point{2 * windowdef::kClientWidth, 2 * windowdef::kClientHeight}));
}

TEST(PictureScale, APictureShrunkToARatioKeepsItsExactColours) {
  // a 4 x 2 picture of four columns, the second the transparent key colour
  const std::uint32_t k = 0xFFFF00FF;
  const std::vector<std::uint32_t> picture = {1, k, 3, 4, 1, k, 3, 4};
  // each new pixel takes the one under its centre: 0.67, 2 and 3.33 of the old columns
  EXPECT_EQ(windowdef::ResizeNearest(picture.data(), 4, 2, 3, 2), (std::vector<std::uint32_t>{1, 3, 4, 1, 3, 4}));
  EXPECT_EQ(windowdef::ResizeNearest(picture.data(), 4, 2, 4, 1), (std::vector<std::uint32_t>{1, k, 3, 4}));
  EXPECT_EQ(windowdef::ResizeNearest(picture.data(), 4, 2, 2, 2), (std::vector<std::uint32_t>{k, 4, k, 4}));
}

}  // namespace
