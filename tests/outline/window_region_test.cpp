#include "shell/window_region.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QPoint>
#include <QRandomGenerator>
#include <QRect>

#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr QRgb kMagenta = qRgb(255, 0, 255);

// Builds a picture from rows of characters: 'M' is magenta, 'r' is red 254 green 0 blue 255,
// anything else a grey body pixel.
QImage Picture(const std::vector<std::string>& rows) {
  const int height = static_cast<int>(rows.size());
  const int width = height == 0 ? 0 : static_cast<int>(rows.front().size());
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const char c = rows[y][x];
      image.setPixel(x, y, c == 'M' ? kMagenta : c == 'r' ? qRgb(254, 0, 255) : qRgb(90, 90, 96));
    }
  }
  return image;
}

// The outline as described pixel by pixel: the full rectangle minus each transparent run,
// cut out one at a time. Slow, and therefore only a reference.
QRegion ReferenceRegion(const QImage& image, QRgb transparent) {
  QRegion region(image.rect());
  for (int y = 0; y < image.height(); ++y) {
    int x = 0;
    while (x < image.width()) {
      while (x < image.width() && (image.pixel(x, y) & 0xFFFFFF) != (transparent & 0xFFFFFF)) ++x;
      const int start = x;
      while (x < image.width() && (image.pixel(x, y) & 0xFFFFFF) == (transparent & 0xFFFFFF)) ++x;
      if (start < x) region -= QRect(start, y, x - start, 1);
    }
  }
  return region;
}

// Checks every pixel of the picture against the region and that nothing outside it is covered.
void ExpectCoversExactlyTheBody(const QRegion& region, const QImage& image, QRgb transparent) {
  if (!region.isEmpty()) {
    EXPECT_TRUE(image.rect().contains(region.boundingRect())) << "region reaches past the picture";
  }
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const bool body = (image.pixel(x, y) & 0xFFFFFF) != (transparent & 0xFFFFFF);
      EXPECT_EQ(region.contains(QPoint(x, y)), body) << "pixel " << x << "," << y;
    }
  }
}

struct Case {
  const char* name;
  std::vector<std::string> rows;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class WindowRegionCases : public testing::TestWithParam<Case> {};

TEST_P(WindowRegionCases, CoversExactlyTheBodyPixels) {
  const QImage image = Picture(GetParam().rows);
  const QRegion region = shell::MakeWindowRegion(image, kMagenta);
  ExpectCoversExactlyTheBody(region, image, kMagenta);
  EXPECT_EQ(region, ReferenceRegion(image, kMagenta));
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, WindowRegionCases,
    testing::Values(
        Case{"NoMagenta", {"....", "....", "...."}},
        Case{"AllMagenta", {"MMMM", "MMMM"}},
        Case{"RunTouchingRightEdge", {"..MM", "...M", "...."}},
        Case{"RunTouchingLeftEdge", {"MM..", "M...", "...."}},
        Case{"OnePixelRun", {"....", ".M..", "...."}},
        Case{"OnePixelWide", {".", "M", "."}},
        Case{"Red254StaysOpaque", {"rrMr", "r..r"}},
        Case{"HolesInsideTheOutline", {"MM.....MM", "M.......M", "..MMM.M..", "..MMM....",
                                      "M.......M", "MMMMMMMMM"}},
        Case{"RowsRepeatAndBreak", {"M..M", "M..M", "MMMM", "M..M", ".MM.", ".MM."}}),
    [](const testing::TestParamInfo<Case>& param_info) {
      return std::string(param_info.param.name);
    });

TEST(WindowRegion, NoMagentaIsTheFullRectangleAndAllMagentaIsEmpty) {
  EXPECT_EQ(shell::MakeWindowRegion(Picture({"...", "..."}), kMagenta), QRegion(0, 0, 3, 2));
  EXPECT_TRUE(shell::MakeWindowRegion(Picture({"MMM", "MMM"}), kMagenta).isEmpty());
  EXPECT_TRUE(shell::MakeWindowRegion(QImage(), kMagenta).isEmpty());
}

TEST(WindowRegion, IgnoresAlphaOnBothSides) {
  QImage image(3, 1, QImage::Format_ARGB32);
  image.setPixel(0, 0, qRgba(255, 0, 255, 0));    // magenta, fully transparent alpha
  image.setPixel(1, 0, qRgba(255, 0, 255, 128));  // magenta, half alpha
  image.setPixel(2, 0, qRgba(255, 0, 254, 255));  // one step away
  const QRegion expected(2, 0, 1, 1);
  EXPECT_EQ(shell::MakeWindowRegion(image, qRgb(255, 0, 255)), expected);
  EXPECT_EQ(shell::MakeWindowRegion(image, qRgba(255, 0, 255, 0)), expected);
}

TEST(WindowRegion, ReadsPalettePictures) {
  QImage image(4, 2, QImage::Format_Indexed8);
  image.setColorTable({kMagenta, qRgb(10, 20, 30), qRgb(254, 0, 255)});
  const uchar indices[2][4] = {{0, 1, 2, 0}, {1, 0, 0, 1}};
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 4; ++x) image.setPixel(x, y, indices[y][x]);
  }
  const QRegion region = shell::MakeWindowRegion(image, kMagenta);
  ExpectCoversExactlyTheBody(region, image.convertToFormat(QImage::Format_RGB32), kMagenta);
}

TEST(WindowRegion, PremultipliedPicturesCompareTheirOwnColour) {
  QImage image(2, 1, QImage::Format_ARGB32_Premultiplied);
  image.setPixel(0, 0, qRgba(255, 0, 255, 255));
  image.setPixel(1, 0, qRgba(128, 0, 128, 128));  // premultiplied half-alpha magenta
  EXPECT_EQ(shell::MakeWindowRegion(image, kMagenta), QRegion());
}

TEST(WindowRegion, MatchesTheRunByRunOutlineOnRandomPictures) {
  QRandomGenerator random(20240611);
  for (int round = 0; round < 40; ++round) {
    const int width = random.bounded(1, 60);
    const int height = random.bounded(1, 40);
    const int magenta_share = random.bounded(0, 101);
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
      // Repeat the row above now and then, so that bands of several rows occur.
      if (y > 0 && random.bounded(3) == 0) {
        for (int x = 0; x < width; ++x) image.setPixel(x, y, image.pixel(x, y - 1));
        continue;
      }
      for (int x = 0; x < width; ++x) {
        const bool magenta = random.bounded(100) < magenta_share;
        image.setPixel(x, y, magenta ? kMagenta : qRgb(random.bounded(256), 0, 255));
      }
    }
    const QRegion region = shell::MakeWindowRegion(image, kMagenta);
    SCOPED_TRACE(testing::Message() << "round " << round << " " << width << "x" << height);
    ExpectCoversExactlyTheBody(region, image, kMagenta);
    EXPECT_EQ(region, ReferenceRegion(image, kMagenta));
  }
}

TEST(WindowRegion, HandlesPicturesPastSixteenBitSizes) {
  // Wider than 32,767 columns: a hole near the far right edge.
  QImage wide(40'000, 2, QImage::Format_RGB32);
  wide.fill(qRgb(0, 0, 0));
  for (int x = 39'990; x < 39'995; ++x) wide.setPixel(x, 1, kMagenta);
  const QRegion wide_region = shell::MakeWindowRegion(wide, kMagenta);
  EXPECT_TRUE(wide_region.contains(QPoint(39'999, 1)));
  EXPECT_FALSE(wide_region.contains(QPoint(39'992, 1)));
  EXPECT_EQ(wide_region.boundingRect(), QRect(0, 0, 40'000, 2));

  // Taller than 32,767 rows: the last row is magenta.
  QImage tall(2, 40'000, QImage::Format_RGB32);
  tall.fill(qRgb(0, 0, 0));
  tall.setPixel(0, 39'999, kMagenta);
  tall.setPixel(1, 39'999, kMagenta);
  EXPECT_EQ(shell::MakeWindowRegion(tall, kMagenta), QRegion(0, 0, 2, 39'999));
}

}  // namespace
