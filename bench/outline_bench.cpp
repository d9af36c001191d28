// Times the window outline on a picture of the skin's size and run count.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>

#include "shell/window_region.h"
#include "window/controls.h"
#include "window/outline.h"

namespace {

// Pixels of this colour count as transparent; every comparison masks off the alpha byte, so a
// pixel matches whatever alpha it has.
constexpr QRgb kMagenta = qRgb(255, 0, 255);

// A body of the skin's size with a slanted side and key-sized holes, on magenta, giving about
// 1,200 transparent runs.
QImage SkinLikePicture() {
  // Starts all magenta; only what is painted below becomes body.
  QImage image(windowdef::kSkinWidth, windowdef::kSkinHeight, QImage::Format_RGB32);
  image.fill(kMagenta);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, false);
  QPainterPath body;
  body.moveTo(30, 0);
  body.lineTo(290, 0);
  body.lineTo(322, 480);
  body.lineTo(0, 497);
  body.closeSubpath();
  painter.fillPath(body, QColor(70, 72, 78));
  // Each of the 3 by 3 ellipses, 28 by 26 pixels with steps of 80 across and 90 down, punches a
  // transparent hole in the body.
  painter.setBrush(QColor(kMagenta));
  painter.setPen(Qt::NoPen);
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      painter.drawEllipse(QRect(60 + column * 80, 190 + row * 90, 28, 26));
    }
  }
  painter.end();
  return image;
}

// Counts maximal magenta runs per row; inside resets on each row, so no run crosses rows. A row of
// magenta, magenta, grey, magenta gives 2.
int TransparentRuns(const QImage& image) {
  int runs = 0;
  for (int y = 0; y < image.height(); ++y) {
    bool inside = false;
    for (int x = 0; x < image.width(); ++x) {
      const bool magenta = (image.pixel(x, y) & 0xFFFFFF) == (kMagenta & 0xFFFFFF);
      if (magenta && !inside) ++runs;
      inside = magenta;
    }
  }
  return runs;
}

void BM_MakeWindowRegion(benchmark::State& state) {
  const QImage picture = SkinLikePicture();
  for (auto _ : state) {
    QRegion region = shell::MakeWindowRegion(picture, kMagenta);
    benchmark::DoNotOptimize(region);
  }
  // Counted after the timed loop, so these counters add nothing to the measured time.
  state.counters["transparent_runs"] = TransparentRuns(picture);
  state.counters["rects"] = shell::MakeWindowRegion(picture, kMagenta).rectCount();
}
BENCHMARK(BM_MakeWindowRegion)->Unit(benchmark::kMicrosecond);

// The committed skin itself, as the window loads it.
void BM_MakeWindowRegionOnSkin(benchmark::State& state) {
  const QImage picture(QStringLiteral(BIVOR_SKIN_PATH));
  // A missing or unreadable skin skips the benchmark rather than timing an empty region.
  if (picture.isNull()) {
    state.SkipWithError("the skin picture could not be read");
    return;
  }
  for (auto _ : state) {
    QRegion region = shell::MakeWindowRegion(picture, kMagenta);
    benchmark::DoNotOptimize(region);
  }
  state.counters["transparent_runs"] = TransparentRuns(picture);
  state.counters["rects"] = shell::MakeWindowRegion(picture, kMagenta).rectCount();
}
BENCHMARK(BM_MakeWindowRegionOnSkin)->Unit(benchmark::kMicrosecond);

// The rectangles alone, as every front end cuts them, without making a QRegion of them.
void BM_OutlineRectsOnSkin(benchmark::State& state) {
  // Converted so each pixel is one 32-bit word, as OutlineRects reads the buffer; a null image
  // stays null, so the check below still catches it.
  const QImage picture = QImage(QStringLiteral(BIVOR_SKIN_PATH)).convertToFormat(QImage::Format_RGB32);
  if (picture.isNull()) {
    state.SkipWithError("the skin picture could not be read");
    return;
  }
  const auto* pixels = reinterpret_cast<const std::uint32_t*>(picture.constBits());
  for (auto _ : state) {
    auto rects = windowdef::OutlineRects(pixels, picture.width(), picture.height(), kMagenta);
    benchmark::DoNotOptimize(rects);
  }
}
BENCHMARK(BM_OutlineRectsOnSkin)->Unit(benchmark::kMicrosecond);

// The same outline cut out run by run, the slow way, for comparison.
void BM_SubtractEachRun(benchmark::State& state) {
  const QImage picture = SkinLikePicture();
  for (auto _ : state) {
    // Starts from the full picture and subtracts one 1-pixel-high rectangle per transparent run.
    QRegion region(picture.rect());
    for (int y = 0; y < picture.height(); ++y) {
      const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
      int x = 0;
      while (x < picture.width()) {
        while (x < picture.width() && (row[x] & 0xFFFFFF) != (kMagenta & 0xFFFFFF)) ++x;
        const int start = x;
        while (x < picture.width() && (row[x] & 0xFFFFFF) == (kMagenta & 0xFFFFFF)) ++x;
        // A row that ends without magenta leaves start equal to x, so nothing is subtracted.
        if (start < x) region -= QRect(start, y, x - start, 1);
      }
    }
    benchmark::DoNotOptimize(region);
  }
}
BENCHMARK(BM_SubtractEachRun)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
