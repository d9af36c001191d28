/*
 * Builds the window state that depends on dots per inch. It keeps a handed-in picture set only
 * when that set's ratio matches the new dpi, then sizes the fonts and the shared key surface for
 * that ratio. Later, Cut shapes the window and makes the hand pointer from the same pictures.
 */
#include "win32/dpi_layout.h"

#include <algorithm>
#include <utility>

#include "win32/drawing.h"
#include "win32/outline_region.h"
#include "window/controls.h"
#include "window/picture_scale.h"

namespace win32 {

using windowdef::ControlDef;

DpiLayout::DpiLayout(HINSTANCE instance, int dpi, std::unique_ptr<PictureSet> pictures)
    : dpi_(dpi), pictures_(std::move(pictures)) {
  // A set decoded at another ratio is replaced, so the pictures, fonts and key surface always
  // share one ratio.
  if (!pictures_ || !windowdef::SameScale(pictures_->ratio(), windowdef::RatioFromDpi(dpi))) {
    pictures_ = std::make_unique<PictureSet>(instance, dpi);
  }
  fonts_.SetRatio(ratio());
  const windowdef::Point keySize = KeySurfaceSize(ratio());
  keySurface_ = std::make_unique<Surface>(keySize.x, keySize.y);
}

windowdef::Rect DpiLayout::Device(const windowdef::Rect& r) const { return windowdef::DeviceRect(r, ratio()); }

void DpiLayout::Cut(HWND window) {
  // the outline, cut from the skin's pixels as the screen shows them
  if (Region outline = RegionFromRects(pictures_->ShownOutline())) {
    // The region leaves the wrapper only after SetWindowRgn succeeds, because the window owns it
    // from then on; on failure the wrapper still deletes it.
    if (SetWindowRgn(window, outline.get(), TRUE)) outline.release();
  }
  const windowdef::CursorDef& c = windowdef::Row(windowdef::ControlId::Label5).extras.cursor;
  if (const windowdef::Bitmap* picture = pictures_->Shown(c.picture)) {
    // The hot spot in window pixels is scaled like a corner, to match the picture as it is shown
    // at this ratio.
    const windowdef::Rect hot = Device({c.hotX, c.hotY, 0, 0});
    hand_ = CursorFrom(*picture, hot.x, hot.y);
  }
}

windowdef::Point DpiLayout::KeySurfaceSize(double ratio) {
  windowdef::Point size;
  for (const ControlDef& def : windowdef::MainWindowControls()) {
    if (def.kind != windowdef::ControlKind::FlatButton) continue;
    const windowdef::Rect device = windowdef::DeviceRect(def.place(), ratio);
    size.x = std::max(size.x, device.width);
    size.y = std::max(size.y, device.height);
  }
  return size;
}

}  // namespace win32
