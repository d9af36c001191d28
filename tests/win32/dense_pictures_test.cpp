// The pictures for denser screens as the Windows program ships them (PNG resources decoded with
// the Windows Imaging Component) against the Linux program's set, and the outline cut from them.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "win32/dense_pictures.h"
#include "window/controls.h"
#include "window/outline.h"
#include "window/picture_scale.h"
#include "window/pictures.h"

namespace {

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
    if (windowdef::SameScale(linux.scale, 1.0)) continue;
    const std::string base = BaseName(linux);
    const auto decoded = win32::LoadDensePicture(GetModuleHandleW(nullptr), base, linux.scale);
    ASSERT_TRUE(decoded.has_value()) << linux.name;
    ASSERT_EQ(decoded->width, linux.width) << linux.name;
    ASSERT_EQ(decoded->height, linux.height) << linux.name;
    int differing = 0;
    for (int i = 0; i < linux.width * linux.height; ++i) {
      if (decoded->pixels[i] != linux.pixels()[i]) ++differing;
    }
    EXPECT_EQ(differing, 0) << linux.name;
    ++compared;
  }
  // every picture the window shows, at both denser scales
  EXPECT_GE(compared, 2 * 8);
  EXPECT_FALSE(win32::LoadDensePicture(GetModuleHandleW(nullptr), "face.png", 3.0).has_value());
}

TEST(DensePictures, TheOutlineAtEachRatioIsTheSkinsOfThatSetWithoutItsMagenta) {
  for (const int dpi : {120, 144, 168, 192}) {
    const double ratio = windowdef::RatioFromDpi(dpi);
    const double scale = windowdef::PictureScaleFor(ratio);
    const std::string_view face = windowdef::FindControl("Image1")->picture;
    const auto skin = win32::LoadDensePicture(GetModuleHandleW(nullptr), face, scale);
    ASSERT_TRUE(skin.has_value()) << dpi << " dpi";
    const windowdef::Bitmap* linux = windowdef::FindBitmap(face, scale);
    ASSERT_NE(linux, nullptr);
    // the window's width in device pixels at the set's own ratio is the skin's
    EXPECT_EQ(windowdef::DevicePixelsFromTwips(windowdef::kClientWidthTwips, scale), skin->width) << dpi << " dpi";

    const std::vector<windowdef::Rect> outline = win32::DenseSkinOutline(*skin);
    const int height = windowdef::DevicePixelsFromTwips(windowdef::kClientHeightTwips, scale);
    EXPECT_EQ(outline, windowdef::OutlineRects(linux->pixels(), linux->width, height, windowdef::kSkinTransparent))
        << dpi << " dpi";
    ASSERT_FALSE(outline.empty());
    int bottom = 0;
    for (const windowdef::Rect& r : outline) {
      bottom = std::max(bottom, r.bottom());
      for (int y = r.y; y < r.bottom(); ++y) {
        for (int x = r.x; x < r.right(); ++x) {
          ASSERT_NE(skin->pixels[y * skin->width + x] & 0xFFFFFFu, windowdef::kSkinTransparent)
              << dpi << " dpi at " << x << "," << y;
        }
      }
    }
    EXPECT_LE(bottom, height);
    EXPECT_GT(bottom, height * 9 / 10);
  }
}

}  // namespace
