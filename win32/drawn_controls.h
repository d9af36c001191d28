#pragma once

#include <windows.h>

#include <memory>
#include <string_view>

#include "win32/fonts.h"
#include "win32/picture_set.h"
#include "win32/surface.h"
#include "window/controller.h"
#include "window/controls.h"

namespace win32 {

/// The controls the main window draws itself (the skin, the labels, the knobs, the roller and
/// its line, the shapes), composed into one frame the window shows as it is, and the press
/// that reaches one of them. Captions and places come from what the controller shows. The
/// controls are placed in window pixels; the frame is in the screen's device pixels, each
/// window pixel drawn on the device pixels windowdef::DeviceRect gives it.
class DrawnControls {
 public:
  /// Draws at a ratio of 1 with the compiled-in pictures and `fonts` (kept by the caller).
  DrawnControls(const windowdef::ShownView& shown, FontCache& fonts);
  /// Is given its pictures and fonts by SetScale before it composes anything.
  explicit DrawnControls(const windowdef::ShownView& shown);

  /// Draws from here on for a screen at the pictures' ratio with those pictures and the fonts
  /// made for the same ratio (both kept by the caller); the frame is to be composed again.
  void SetScale(PictureSet& pictures, FontCache& fonts);
  /// Returns the composed frame.
  const Surface& frame() const { return *frame_; }
  /// The screen's ratio of device pixels to window pixels.
  double ratio() const { return ratio_; }
  /// Composes the whole frame.
  void ComposeAll();
  /// Marks for repainting what changed in the model: captions, roller and line, knobs, where
  /// they were and where they are.
  void Apply(const windowdef::ViewChanges& changes);
  /// Composes what was marked and has the window repaint it.
  void Repaint(HWND window);

  /// Returns the drawn control that a press at a client point (device pixels) reaches, from the
  /// top of the stack down: the skin (Image1) where no other one lies; nullptr outside the skin.
  const windowdef::ControlDef* HitTest(POINT at) const;
  /// Where a drawn control stands now in window pixels (the knobs move, Label7 fits its caption).
  windowdef::Rect PlaceOf(const windowdef::ControlDef& def) const;
  /// Returns a rectangle in window pixels in the frame's device pixels.
  windowdef::Rect Device(const windowdef::Rect& r) const { return windowdef::DeviceRect(r, ratio_); }

 private:
  /// The caption a label shows now.
  std::string_view CaptionOf(const windowdef::ControlDef& def) const;
  void Dirty(const windowdef::Rect& area);
  /// Draws the skin and the drawn controls inside `area` into the frame.
  void Compose(const windowdef::Rect& area);
  void DrawLabel(const windowdef::ControlDef& def, const windowdef::Rect& clip);

  /// Returns a picture as the screen shows it.
  const windowdef::Bitmap* Picture(std::string_view name) const;
  /// Returns where the roller's picture stands at a place, in window pixels.
  windowdef::Rect RollerRect(windowdef::Point at) const;
  /// Draws a one-window-pixel outline of a rectangle in window pixels.
  void Outline(HDC dc, const windowdef::Rect& r, std::uint32_t rgb) const;

  const windowdef::ShownView& shown_;
  FontCache* fonts_;
  PictureSet* pictures_ = nullptr;  // nullptr: the compiled-in pictures at a ratio of 1
  double ratio_ = 1.0;
  std::unique_ptr<Surface> frame_;
  windowdef::Rect dirty_;
  int label7Width_ = 0;
};

}  // namespace win32
