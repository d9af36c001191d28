// Which set of pictures a screen shows, and how a picture drawn at a scale is named and sized.
#include <gtest/gtest.h>

#include <string>

#include "window/picture_scale.h"

namespace {

TEST(PictureScale, AScreenGetsTheSetDrawnAtItsRatioElseTheNextLargerElseTheLargest) {
  const struct {
    double ratio;
    double scale;
  } cases[] = {
      {0.5, 1.0},  {1.0, 1.0}, {1.0004, 1.0}, {1.25, 1.5}, {1.4999, 1.5}, {1.5, 1.5},
      {1.5004, 1.5}, {1.75, 2.0}, {2.0, 2.0},  {3.0, 2.0},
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

}  // namespace
