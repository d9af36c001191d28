// The pictures for denser screens as the Windows program ships them (PNG resources decoded with
// the Windows Imaging Component) against the Linux program's set, and the outline cut from them.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "win32/dense_pictures.h"
#include "win32/picture_set.h"
#include "window/controls.h"
#include "window/outline.h"
#include "window/picture_scale.h"
#include "window/pictures.h"

namespace {

// Cuts the name from the '@' to the last dot; only scaled names come here, since the caller skips
// pictures at scale 1.0.
std::string BaseName(const windowdef::Bitmap& scaled) {
  // "skin@1.5x.png" -> "skin.png"
  const std::string name = scaled.name;
  const std::size_t at = name.find('@');
  const std::size_t dot = name.find_last_of('.');
  return name.substr(0, at) + name.substr(dot);
}

TEST(DensePictures, EachDecodesToTheLinuxProgramsPixelsAtItsScale) {
  int compared = 0;
  for (const windowdef::Bitmap& linux : windowdef::Bitmaps()) {
    // Pictures at scale 1.0 are not among the dense set, so they are skipped.
    if (windowdef::SameScale(linux.scale, 1.0)) continue;
    const std::string base = BaseName(linux);
    const auto decoded = win32::LoadDensePicture(GetModuleHandleW(nullptr), base, linux.scale);
    ASSERT_TRUE(decoded.has_value()) << linux.name;
    ASSERT_EQ(decoded->width, linux.width) << linux.name;
    ASSERT_EQ(decoded->height, linux.height) << linux.name;
    int differing = 0;
    for (int i = 0; i < linux.width * linux.height; ++i) {
      // Counts all differing pixels instead of stopping at the first, so the failure message shows
      // how far apart the two images are.
      if (decoded->pixels[i] != linux.pixels()[i]) ++differing;
    }
    EXPECT_EQ(differing, 0) << linux.name;
    ++compared;
  }
  // every picture the window shows, at both denser scales
  EXPECT_GE(compared, 2 * 8);
  // A scale with no resources gives no picture, not a resized one.
  EXPECT_FALSE(win32::LoadDensePicture(GetModuleHandleW(nullptr), "face.png", 3.0).has_value());
}

TEST(PictureSet, AtEachSettingTheWindowIsSizedAndCutFromThePicturesOfItsRatio) {
  const std::string_view face = windowdef::Row(windowdef::ControlId::Image1).picture;
  const struct {
    int dpi;
    double scale;
  } screens[] = {{96, 1.0}, {120, 1.5}, {144, 1.5}, {168, 2.0}, {192, 2.0}};
  for (const auto& s : screens) {
    win32::PictureSet set(GetModuleHandleW(nullptr), s.dpi);
    ASSERT_DOUBLE_EQ(set.scale(), s.scale) << s.dpi << " dpi";
    const windowdef::Bitmap* skin = set.Find(face);
    ASSERT_NE(skin, nullptr) << s.dpi << " dpi";
    // A second lookup returns the same pointer, so the set keeps the decoded picture instead of
    // decoding it again.
    EXPECT_EQ(set.Find(face), skin) << "decoded once";
    const windowdef::Bitmap* linux = windowdef::FindBitmap(face, s.scale);
    ASSERT_NE(linux, nullptr);
    ASSERT_EQ(skin->width * skin->height, linux->width * linux->height);
    EXPECT_TRUE(std::equal(skin->pixels(), skin->pixels() + static_cast<std::ptrdiff_t>(skin->width) * skin->height,
                           linux->pixels()))
        << s.dpi << " dpi";
    // the window's size in device pixels at the set's own ratio is the skin's width and the
    // client area's rows of it
    const int width = windowdef::DevicePixelsFromTwips(windowdef::kClientWidthTwips, s.scale);
    const int height = windowdef::DevicePixelsFromTwips(windowdef::kClientHeightTwips, s.scale);
    EXPECT_EQ(width, skin->width) << s.dpi << " dpi";

    const std::vector<windowdef::Rect> outline = set.Outline();
    // The outline is cut from the Linux picture's pixels but only over the client area's rows, so
    // the outline the set gives must match it rect for rect.
    EXPECT_EQ(outline, windowdef::OutlineRects(linux->pixels(), linux->width, height, windowdef::kSkinTransparent))
        << s.dpi << " dpi";
    ASSERT_FALSE(outline.empty());
    int bottom = 0;
    for (const windowdef::Rect& r : outline) {
      bottom = std::max(bottom, r.bottom());
      for (int y = r.y; y < r.bottom(); ++y) {
        for (int x = r.x; x < r.right(); ++x) {
          // The low 24 bits hold the colour, so alpha is ignored; every pixel inside the outline
          // must be one that is not the transparent key.
          ASSERT_NE(skin->pixels()[y * skin->width + x] & 0xFFFFFFu, windowdef::kSkinTransparent)
              << s.dpi << " dpi at " << x << "," << y;
        }
      }
    }
    EXPECT_LE(bottom, height);
    // The outline reaches the bottom tenth of the window: for a height of 1000 its bottom must be
    // between 901 and 1000.
    EXPECT_GT(bottom, height * 9 / 10);
  }
}

}  // namespace
