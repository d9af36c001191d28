#pragma once

#include <vector>

#include "win32/gdi.h"
#include "window/controls.h"

namespace win32 {

/// Creates a control's font for a screen at a ratio of device pixels to window pixels. The
/// window is laid out in pixels (15 twips each), and so are its fonts: 8.25 pt is 11 pixels of
/// em height at a ratio of 1, 22 at 2. Arial and Courier New where Windows has them, else the
/// metric-compatible Liberation faces.
Font MakeFont(const windowdef::FontDef& def, double ratio = 1.0);

/// The window's fonts, each made once and kept as long as the window.
class FontCache {
 public:
  /// Returns the font of a control; the window's own font for Face::Window.
  HFONT Of(const windowdef::FontDef& def);
  /// Makes the fonts from here on for a screen at a ratio; those made before are let go.
  void SetRatio(double ratio);
  double ratio() const { return ratio_; }

 private:
  struct Entry {
    windowdef::FontDef def;
    Font font;
  };
  std::vector<Entry> fonts_;
  double ratio_ = 1.0;
};

}  // namespace win32
