#include "shell/window_region.h"

#include <QRect>
#include <QVector>

#include <cstddef>
#include <vector>

namespace shell {
namespace {

// One opaque run of a row: columns [left, right).
struct Run {
  int left;
  int right;
  bool operator==(const Run&) const = default;
};

// Finds the opaque runs of one row of 32-bit pixels, left to right.
void OpaqueRuns(const QRgb* row, int width, QRgb key, std::vector<Run>& runs) {
  runs.clear();
  int x = 0;
  while (x < width) {
    while (x < width && (row[x] & 0x00FFFFFFu) == key) ++x;
    const int start = x;
    while (x < width && (row[x] & 0x00FFFFFFu) != key) ++x;
    if (start < x) runs.push_back({start, x});
  }
}

}  // namespace

QRegion MakeWindowRegion(const QImage& picture, QRgb transparent) {
  if (picture.isNull()) return {};

  // Only straight 32-bit pixels are read directly; a premultiplied pixel would change its colour
  // with its alpha, and palette or 16-bit pictures need a lookup, so those are converted once.
  const bool direct =
      picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32;
  const QImage pixels = direct ? picture : picture.convertToFormat(QImage::Format_ARGB32);
  const QRgb key = transparent & 0x00FFFFFFu;
  const int width = pixels.width();
  const int height = pixels.height();

  // The region is handed over in its banded form: a band is a run of consecutive rows with the
  // same opaque runs, each run one rectangle as tall as the band. QRegion takes that list as is,
  // which is far cheaper than cutting the transparent runs out one by one.
  QVector<QRect> rects;
  std::vector<Run> band;
  std::vector<Run> row_runs;
  int band_top = 0;
  int band_bottom = 0;  // exclusive; band_top == band_bottom means no open band
  auto flush = [&] {
    for (const Run& run : band) {
      rects.append(QRect(run.left, band_top, run.right - run.left, band_bottom - band_top));
    }
    band.clear();
  };

  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
    OpaqueRuns(row, width, key, row_runs);
    if (!band.empty() && band_bottom == y && row_runs == band) {
      ++band_bottom;
      continue;
    }
    flush();
    if (!row_runs.empty()) {
      band.swap(row_runs);
      band_top = y;
      band_bottom = y + 1;
    }
  }
  flush();

  QRegion region;
  if (!rects.isEmpty()) region.setRects(rects.constData(), static_cast<int>(rects.size()));
  return region;
}

}  // namespace shell
