#pragma once

#include <vector>

#include "win32/gdi.h"
#include "window/controls.h"

namespace win32 {

/// Creates a control's font. The window is laid out in pixels (15 twips each), and so are its
/// fonts: 8.25 pt is 11 pixels of em height whatever the screen's dots per inch. Arial and
/// Courier New where Windows has them, else the metric-compatible Liberation faces.
Font MakeFont(const windowdef::FontDef& def);

/// The window's fonts, each made once and kept as long as the window.
class FontCache {
 public:
  /// Returns the font of a control; the window's own font for Face::Window.
  HFONT Of(const windowdef::FontDef& def);

 private:
  struct Entry {
    windowdef::FontDef def;
    Font font;
  };
  std::vector<Entry> fonts_;
};

}  // namespace win32
