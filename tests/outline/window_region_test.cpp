// The outline as the Qt window takes it: a QRegion from a QImage of any format. Cutting the
// rectangles themselves is tested without Qt (tests/window).
#include "shell/window_region.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QPoint>
#include <QRect>

#include <string>
#include <vector>

#include "tests/window/outline_fixtures.h"

namespace {

constexpr QRgb kMagenta = qRgb(255, 0, 255);

QImage Picture(const std::vector<std::string>& rows) {
  const int height = static_cast<int>(rows.size());
  const int width = height == 0 ? 0 : static_cast<int>(rows.front().size());
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) image.setPixel(x, y, outlinefixtures::PixelOf(rows[y][x]));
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

class WindowRegionCases : public testing::TestWithParam<outlinefixtures::Case> {};

// The rectangles handed over in one go make the same region as cutting run by run: QRegion
// takes them as they are, so any fault in their form would show here.
TEST_P(WindowRegionCases, IsTheRegionCutRunByRun) {
  const QImage image = Picture(GetParam().rows);
  const QRegion region = shell::MakeWindowRegion(image, kMagenta);
  ExpectCoversExactlyTheBody(region, image, kMagenta);
  EXPECT_EQ(region, ReferenceRegion(image, kMagenta));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, WindowRegionCases, testing::ValuesIn(outlinefixtures::Cases()),
                         [](const testing::TestParamInfo<outlinefixtures::Case>& param_info) {
                           return std::string(param_info.param.name);
                         });

TEST(WindowRegion, NullPictureHasNoOutline) { EXPECT_TRUE(shell::MakeWindowRegion(QImage(), kMagenta).isEmpty()); }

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

TEST(WindowRegion, ReadsPicturesOverPaddedRows) {
  // Three pixels a row and a fourth word of padding (magenta, so that reading it would show).
  const QRgb words[2][4] = {{kMagenta, 0xFF000000u, kMagenta, kMagenta},
                            {0xFF000000u, 0xFF000000u, kMagenta, kMagenta}};
  for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32}) {
    const QImage image(reinterpret_cast<const uchar*>(words), 3, 2, 16, format);
    const QRegion expected = QRegion(1, 0, 1, 1) | QRegion(0, 1, 2, 1);
    EXPECT_EQ(shell::MakeWindowRegion(image, kMagenta), expected) << format;
  }
}

}  // namespace
