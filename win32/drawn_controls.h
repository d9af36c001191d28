#pragma once

#include <windows.h>

#include <string_view>

#include "win32/fonts.h"
#include "win32/surface.h"
#include "window/controller.h"
#include "window/controls.h"

namespace win32 {

/// The controls the main window draws itself (the skin, the labels, the knobs, the roller and
/// its line, the shapes), composed into one frame the window shows as it is, and the press
/// that reaches one of them. Captions and places come from what the controller shows.
class DrawnControls {
 public:
  DrawnControls(const windowdef::ShownView& shown, FontCache& fonts);

  /// Returns the composed frame.
  const Surface& frame() const { return frame_; }
  /// Composes the whole frame.
  void ComposeAll();
  /// Marks for repainting what changed in the model: captions, roller and line, knobs, where
  /// they were and where they are.
  void Apply(const windowdef::ViewChanges& changes);
  /// Composes what was marked and has the window repaint it.
  void Repaint(HWND window);

  /// Returns the drawn control that a press at a client point reaches, from the top of the
  /// stack down: the skin (Image1) where no other one lies; nullptr outside the skin.
  const windowdef::ControlDef* HitTest(POINT at) const;
  /// Where a drawn control stands now (the knobs move, Label7 fits its caption).
  windowdef::Rect PlaceOf(const windowdef::ControlDef& def) const;

 private:
  /// The caption a label shows now.
  std::string_view CaptionOf(const windowdef::ControlDef& def) const;
  void Dirty(const windowdef::Rect& area);
  /// Draws the skin and the drawn controls inside `area` into the frame.
  void Compose(const windowdef::Rect& area);
  void DrawLabel(const windowdef::ControlDef& def, const windowdef::Rect& clip);

  const windowdef::ShownView& shown_;
  FontCache& fonts_;
  Surface frame_;
  windowdef::Rect dirty_;
  int label7Width_ = 0;
};

}  // namespace win32
