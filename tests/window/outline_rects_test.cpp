// The outline cut into rectangles from a picture's pixels, checked pixel by pixel and for the
// banded form window systems take as is.
#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "tests/window/outline_fixtures.h"
#include "tests/window/print.h"
#include "window/outline.h"

namespace {

using outlinefixtures::kMagenta;
using windowdef::OutlineRects;
using windowdef::Rect;

bool Transparent(std::uint32_t pixel, std::uint32_t key) { return (pixel & 0xFFFFFFu) == (key & 0xFFFFFFu); }

// Every pixel is covered exactly once where it is not transparent, and never where it is.
void ExpectCoversExactlyTheBody(const std::vector<Rect>& rects, const std::vector<std::uint32_t>& pixels, int width,
                                int height, std::uint32_t key) {
  std::vector<int> cover(pixels.size(), 0);
  for (const Rect& r : rects) {
    ASSERT_FALSE(r.empty());
    ASSERT_TRUE((Rect{0, 0, width, height}.contains(r))) << "a rectangle reaches past the picture";
    for (int y = r.y; y < r.bottom(); ++y) {
      for (int x = r.x; x < r.right(); ++x) ++cover[static_cast<std::size_t>(y) * width + x];
    }
  }
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::size_t at = static_cast<std::size_t>(y) * width + x;
      EXPECT_EQ(cover[at], Transparent(pixels[at], key) ? 0 : 1) << "pixel " << x << "," << y;
    }
  }
}

// The banded form: sorted by top, then left; a band's rectangles share its top and height and
// neither overlap nor touch; bands follow without overlapping, and two bands that touch differ
// in their runs (else they would be one).
void ExpectBanded(const std::vector<Rect>& rects) {
  std::size_t start = 0;
  std::vector<std::pair<int, int>> previousRuns;
  int previousBottom = -1;
  while (start < rects.size()) {
    const Rect& first = rects[start];
    std::vector<std::pair<int, int>> runs;
    std::size_t end = start;
    for (; end < rects.size() && rects[end].y == first.y; ++end) {
      const Rect& r = rects[end];
      EXPECT_EQ(r.height, first.height) << "band at row " << first.y;
      if (end > start) {
        EXPECT_LT(rects[end - 1].right(), r.x) << "band at row " << first.y << " not sorted or touching";
      }
      runs.emplace_back(r.x, r.right());
    }
    EXPECT_GE(first.y, previousBottom) << "bands overlap at row " << first.y;
    if (first.y == previousBottom) {
      EXPECT_NE(runs, previousRuns) << "row " << first.y << " should join the band above";
    }
    previousRuns = runs;
    previousBottom = first.bottom();
    start = end;
  }
}

class OutlineFixtures : public testing::TestWithParam<outlinefixtures::Case> {};

TEST_P(OutlineFixtures, CoverExactlyTheBodyInBands) {
  const auto& rows = GetParam().rows;
  const int width = static_cast<int>(rows.front().size());
  const int height = static_cast<int>(rows.size());
  const std::vector<std::uint32_t> pixels = outlinefixtures::Pixels(rows);
  const std::vector<Rect> rects = OutlineRects(pixels.data(), width, height, kMagenta);
  ExpectCoversExactlyTheBody(rects, pixels, width, height, kMagenta);
  ExpectBanded(rects);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, OutlineFixtures, testing::ValuesIn(outlinefixtures::Cases()),
                         [](const testing::TestParamInfo<outlinefixtures::Case>& param_info) {
                           return std::string(param_info.param.name);
                         });

TEST(OutlineRects, WholePictureEmptyPictureAndNothing) {
  const std::vector<std::uint32_t> body = outlinefixtures::Pixels({"...", "..."});
  EXPECT_EQ(OutlineRects(body.data(), 3, 2, kMagenta), (std::vector<Rect>{{0, 0, 3, 2}}));
  const std::vector<std::uint32_t> cut = outlinefixtures::Pixels({"MMM", "MMM"});
  EXPECT_TRUE(OutlineRects(cut.data(), 3, 2, kMagenta).empty());
  EXPECT_TRUE(OutlineRects(nullptr, 0, 0, kMagenta).empty());
  EXPECT_TRUE(OutlineRects(body.data(), 0, 2, kMagenta).empty());
}

TEST(OutlineRects, IgnoresAlphaOnBothSides) {
  const std::vector<std::uint32_t> row = {
      0x00FF00FFu,  // magenta, fully transparent alpha
      0x80FF00FFu,  // magenta, half alpha
      0xFFFF00FEu,  // one step away
  };
  const std::vector<Rect> expected = {{2, 0, 1, 1}};
  EXPECT_EQ(OutlineRects(row.data(), 3, 1, 0xFFFF00FFu), expected);
  EXPECT_EQ(OutlineRects(row.data(), 3, 1, 0x00FF00FFu), expected);
}

TEST(OutlineRects, MatchesThePixelsOfRandomPictures) {
  std::mt19937 random(20240611);
  const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  for (int round = 0; round < 40; ++round) {
    const int width = 1 + below(59);
    const int height = 1 + below(39);
    const int magentaShare = below(101);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
      std::uint32_t* row = pixels.data() + static_cast<std::size_t>(y) * width;
      // Repeat the row above now and then, so that bands of several rows occur.
      if (y > 0 && below(3) == 0) {
        std::copy(row - width, row, row);
        continue;
      }
      for (int x = 0; x < width; ++x) {
        row[x] = below(100) < magentaShare ? kMagenta : 0xFF0000FFu | static_cast<std::uint32_t>(below(256)) << 16;
      }
    }
    SCOPED_TRACE(testing::Message() << "round " << round << " " << width << "x" << height);
    const std::vector<Rect> rects = OutlineRects(pixels.data(), width, height, kMagenta);
    ExpectCoversExactlyTheBody(rects, pixels, width, height, kMagenta);
    ExpectBanded(rects);
  }
}

TEST(OutlineRects, HandlesPicturesPastSixteenBitSizes) {
  // Wider than 32,767 columns: a hole near the far right edge of the second row.
  const int wide = 40'000;
  std::vector<std::uint32_t> pixels(2 * static_cast<std::size_t>(wide), outlinefixtures::kBody);
  for (int x = 39'990; x < 39'995; ++x) pixels[static_cast<std::size_t>(wide) + x] = kMagenta;
  EXPECT_EQ(OutlineRects(pixels.data(), wide, 2, kMagenta),
            (std::vector<Rect>{{0, 0, wide, 1}, {0, 1, 39'990, 1}, {39'995, 1, 5, 1}}));

  // Taller than 32,767 rows: the last row is magenta.
  const int tall = 40'000;
  std::vector<std::uint32_t> column(2 * static_cast<std::size_t>(tall), outlinefixtures::kBody);
  column[column.size() - 1] = kMagenta;
  column[column.size() - 2] = kMagenta;
  EXPECT_EQ(OutlineRects(column.data(), 2, tall, kMagenta), (std::vector<Rect>{{0, 0, 2, tall - 1}}));
}

}  // namespace
