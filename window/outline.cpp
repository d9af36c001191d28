#include "window/outline.h"

#include <cstddef>

namespace windowdef {
namespace {

// One opaque run of a row: columns [left, right).
struct Run {
  int left;
  int right;
  bool operator==(const Run&) const = default;
};

// Finds the opaque runs of one row, left to right.
void OpaqueRuns(const std::uint32_t* row, int width, std::uint32_t key, std::vector<Run>& runs) {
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

std::vector<Rect> OutlineRects(const std::uint32_t* pixels, int width, int height, std::uint32_t transparent) {
  std::vector<Rect> rects;
  if (pixels == nullptr || width <= 0 || height <= 0) return rects;
  const std::uint32_t key = transparent & 0x00FFFFFFu;

  // A band is a run of consecutive rows with the same opaque runs, each run one rectangle as tall
  // as the band: far fewer rectangles than rows, and cut in one pass.
  std::vector<Run> band;
  std::vector<Run> rowRuns;
  int bandTop = 0;
  int bandBottom = 0;  // exclusive
  auto flush = [&] {
    for (const Run& run : band) rects.push_back({run.left, bandTop, run.right - run.left, bandBottom - bandTop});
    band.clear();
  };

  for (int y = 0; y < height; ++y) {
    OpaqueRuns(pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(width), width, key, rowRuns);
    if (!band.empty() && bandBottom == y && rowRuns == band) {
      ++bandBottom;
      continue;
    }
    flush();
    if (!rowRuns.empty()) {
      band.swap(rowRuns);
      bandTop = y;
      bandBottom = y + 1;
    }
  }
  flush();
  return rects;
}

}  // namespace windowdef
