// Small hand-made pictures for the outline: rows of characters, 'M' a magenta (cut-out) pixel,
// 'r' red 254 green 0 blue 255 (one step from magenta, so part of the body), anything else a
// grey body pixel. Shared by the outline tests with and without Qt.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace outlinefixtures {

inline constexpr std::uint32_t kMagenta = 0xFFFF00FFu;
inline constexpr std::uint32_t kNearMagenta = 0xFFFE00FFu;
inline constexpr std::uint32_t kBody = 0xFF5A5A60u;

struct Case {
  const char* name;
  std::vector<std::string> rows;
};

inline void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

/// The corner cases of cutting runs and merging rows into bands.
inline const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"NoMagenta", {"....", "....", "...."}},
      {"AllMagenta", {"MMMM", "MMMM"}},
      {"RunTouchingRightEdge", {"..MM", "...M", "...."}},
      {"RunTouchingLeftEdge", {"MM..", "M...", "...."}},
      {"OnePixelRun", {"....", ".M..", "...."}},
      {"OnePixelWide", {".", "M", "."}},
      {"Red254StaysOpaque", {"rrMr", "r..r"}},
      {"HolesInsideTheOutline", {"MM.....MM", "M.......M", "..MMM.M..", "..MMM....", "M.......M", "MMMMMMMMM"}},
      {"RowsRepeatAndBreak", {"M..M", "M..M", "MMMM", "M..M", ".MM.", ".MM."}},
  };
  return cases;
}

/// The pixel of a fixture character.
inline std::uint32_t PixelOf(char c) { return c == 'M' ? kMagenta : c == 'r' ? kNearMagenta : kBody; }

/// The pixels of a fixture, row by row without padding.
inline std::vector<std::uint32_t> Pixels(const std::vector<std::string>& rows) {
  std::vector<std::uint32_t> pixels;
  for (const std::string& row : rows) {
    for (char c : row) pixels.push_back(PixelOf(c));
  }
  return pixels;
}

}  // namespace outlinefixtures
