#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "win32/gdi.h"
#include "win32/surface.h"
#include "window/controls.h"
#include "window/paper.h"

namespace tape {
class Tape;
}

namespace win32 {

/// Text1, the paper: a borderless strip on which the tape is printed one line per feed, from the
/// paper's top edge down, each line laid out and placed as windowdef's paper says. Its window
/// is only the part of the paper inside the main window. It takes the focus on a click (and the
/// window passes it on at once).
class TapeView {
 public:
  /// `onClick` runs a click on a control (the wheel rolls the paper through the arrow buttons);
  /// `onGotFocus` is told when the paper takes the focus.
  TapeView(std::function<void(const windowdef::ControlDef&)> onClick, std::function<void()> onGotFocus);
  TapeView(const TapeView&) = delete;
  TapeView& operator=(const TapeView&) = delete;

  static bool RegisterClass(HINSTANCE instance);
  bool Create(HWND parent, HINSTANCE instance, const windowdef::ControlDef& def, HFONT font);
  /// Draws from here on for a screen at a ratio of device pixels to window pixels, in `font`
  /// made for that ratio; the window is placed again at the next Sync.
  void SetScale(double ratio, HFONT font);

  HWND hwnd() const { return hwnd_.get(); }
  /// Takes in the lines printed since the last call (starting again after a cut) and places the
  /// strip where the paper geometry puts it, clipped to the main window.
  void Sync(const tape::Tape& tape);
  /// The number of lines shown, the empty first line included.
  std::size_t lineCount() const { return lines_.count(); }
  /// Line k (0 is the empty first line) as UTF-8, or an empty text past the last line.
  std::string line(std::size_t k) const;
  /// The paper's top edge in window pixels (far above the window on a long tape).
  std::int64_t paperTop() const { return place_.top; }
  /// Returns the top and the bottom of line k in the window's device pixels.
  std::pair<int, int> LineRows(std::size_t k) const;
  /// Draws the part of the paper inside the window and returns the picture (what a paint shows).
  const Surface& Draw();
  /// Rolls the paper for a turn of the mouse wheel over it (WM_MOUSEWHEEL's delta): a notch up
  /// rolls it back, a notch down brings it forward, as the arrow buttons do.
  void Wheel(int turned);
  /// Handles a message of the paper's window.
  LRESULT OnMessage(HWND hwnd, UINT message, WPARAM w, LPARAM l);

 private:
  void Paint();
  void DrawLine(HDC dc, std::string_view text, std::size_t k, int width);
  void MeasureSymbolCell();

  std::function<void(const windowdef::ControlDef&)> onClick_;
  std::function<void()> onGotFocus_;
  Window hwnd_;
  HFONT font_ = nullptr;  // owned by the main window
  std::unique_ptr<Surface> surface_;
  double ratio_ = 1.0;
  const tape::Tape* tape_ = nullptr;
  windowdef::PaperLines lines_;
  windowdef::PaperPlace place_;
  windowdef::Rect placed_;  // where the window stands, in device pixels
  int symbolCell_ = 0;      // in window pixels
  windowdef::WheelNotches wheel_;
};

}  // namespace win32
