#include "window/outline.h"

#include <algorithm>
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

bool InsideOutline(std::span<const Rect> outline, const Rect& r) {
  if (r.width <= 0 || r.height <= 0) return false;
  // the rectangles do not overlap: r lies inside exactly when they cover all of its area
  long long covered = 0;
  for (const Rect& o : outline) {
    const int left = std::max(o.x, r.x), right = std::min(o.x + o.width, r.x + r.width);
    const int top = std::max(o.y, r.y), bottom = std::min(o.y + o.height, r.y + r.height);
    if (left < right && top < bottom) covered += static_cast<long long>(right - left) * (bottom - top);
  }
  return covered == static_cast<long long>(r.width) * r.height;
}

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
