#pragma once

#include <windows.h>

#include <memory>

#include "win32/fonts.h"
#include "win32/gdi.h"
#include "win32/picture_set.h"
#include "win32/surface.h"
#include "window/geometry.h"

namespace win32 {

/// The main window laid out for a screen at one dots per inch: the pictures drawn for its ratio,
/// the fonts made for it, the picture each key is drawn in, the window's outline and its hand
/// pointer. The window makes one anew when it moves to a screen of other dots per inch
/// (WM_DPICHANGED) and hands it to the drawn controls and the keys.
class DpiLayout {
 public:
  /// Lays the window out for `dpi`, with `pictures` where they are for the same ratio (the set
  /// decoded while the window is made, or the last layout's), else with a set of its own.
  DpiLayout(HINSTANCE instance, int dpi, std::unique_ptr<PictureSet> pictures = nullptr);
  DpiLayout(const DpiLayout&) = delete;
  DpiLayout& operator=(const DpiLayout&) = delete;

  int dpi() const { return dpi_; }
  /// The screen's ratio of device pixels to window pixels.
  double ratio() const { return pictures_->ratio(); }
  PictureSet& pictures() { return *pictures_; }
  FontCache& fonts() { return fonts_; }
  /// Where each key is drawn before it is copied to its window.
  Surface& keySurface() { return *keySurface_; }
  /// The hand pointer, once the window is cut (nullptr before).
  HCURSOR hand() const { return hand_.get(); }
  /// Hands the pictures on to the next layout.
  std::unique_ptr<PictureSet> TakePictures() { return std::move(pictures_); }

  /// Returns a rectangle in window pixels in device pixels.
  windowdef::Rect Device(const windowdef::Rect& r) const;
  /// Cuts the window to the outline at this ratio (the window owns the region from here on) and
  /// makes the hand pointer of this ratio.
  void Cut(HWND window);

  /// The size in device pixels of the largest key at a ratio: every key is drawn in one
  /// picture of that size.
  static windowdef::Point KeySurfaceSize(double ratio);

 private:
  int dpi_;
  std::unique_ptr<PictureSet> pictures_;
  FontCache fonts_;
  std::unique_ptr<Surface> keySurface_;
  Icon hand_;
};

}  // namespace win32
