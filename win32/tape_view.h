#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "win32/gdi.h"
#include "win32/surface.h"
#include "window/controls.h"

namespace tape {
class Tape;
}

namespace win32 {

class CalculatorWindow;

/// Text1, the paper: a borderless strip of #F1F1F1 on which the tape is printed one line per
/// feed, 12 pixels (180 twips) a line, from the paper's top edge down, right-aligned with the
/// symbol in a column of its own. The paper grows without limit, so its window is only the part
/// inside the main window, and its edges are kept as 64-bit positions the lines are placed from.
/// It takes the focus on a click (and the window passes it on at once).
class Paper {
 public:
  static constexpr int kLinePixels = 12;
  static constexpr std::uint32_t kPaperColour = 0xF1F1F1;
  static constexpr std::uint32_t kInk = 0x262430;
  static constexpr std::uint32_t kNegativeInk = 0xC8102E;  ///< a negative amount's line

  explicit Paper(CalculatorWindow& owner);
  Paper(const Paper&) = delete;
  Paper& operator=(const Paper&) = delete;

  static bool RegisterClass(HINSTANCE instance);
  bool Create(HWND parent, HINSTANCE instance, const windowdef::ControlDef& def, HFONT font);

  HWND hwnd() const { return hwnd_.get(); }
  /// Takes in the lines printed since the last call (starting again after a cut) and places the
  /// strip where the paper geometry puts it, clipped to the main window.
  void Sync(const tape::Tape& tape);
  /// The number of lines shown, the empty first line included.
  std::size_t lineCount() const { return starts_.size(); }
  /// Line k (0 is the empty first line) as UTF-8, or an empty text past the last line.
  std::string line(std::size_t k) const;
  /// The paper's top edge in window pixels (far above the window on a long tape).
  std::int64_t paperTop() const { return paperTop_; }
  /// Draws the part of the paper inside the window and returns the picture (what a paint shows).
  const Surface& Draw();
  /// Rolls the paper for a turn of the mouse wheel over it (WM_MOUSEWHEEL's delta): a notch up
  /// rolls it back, a notch down brings it forward, as the arrow buttons do.
  void Wheel(int turned);

 private:
  static LRESULT CALLBACK PaperProc(HWND hwnd, UINT message, WPARAM w, LPARAM l);
  LRESULT OnMessage(UINT message, WPARAM w, LPARAM l);
  void Paint();
  void DrawLine(HDC dc, const std::string& text, int y, int width);
  bool TakeNewText(const std::string& text, std::uint64_t cuts);

  CalculatorWindow& owner_;
  Window hwnd_;
  HFONT font_ = nullptr;  // owned by the main window
  Surface surface_;
  const tape::Tape* tape_ = nullptr;
  std::vector<std::size_t> starts_{0};  // byte offset of each line's first character
  std::size_t seen_ = 0;
  std::uint64_t cuts_ = 0;
  std::int64_t paperTop_ = 0;
  std::int64_t paperBottom_ = 0;
  windowdef::Rect column_;
  windowdef::Rect placed_;
  int symbolCell_ = 0;
  int wheelTurned_ = 0;  // eighths of a degree turned towards the next notch
};

}  // namespace win32
