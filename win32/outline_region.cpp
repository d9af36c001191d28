/*
 * Turns the skin picture's opaque pixels into a window region. SkinOutline looks up the face
 * picture, cuts it to the client area's height, has OutlineRects find its rectangles and passes
 * them to RegionFromRects. RegionFromRects packs them into one RGNDATA block for ExtCreateRegion.
 */
#include "win32/outline_region.h"

#include <cstring>
#include <vector>

#include "window/controls.h"
#include "window/outline.h"
#include "window/pictures.h"

namespace win32 {

Region RegionFromRects(std::span<const windowdef::Rect> rects) {
  // With no rectangles there is no first rectangle to seed the bounds from, so an empty region is
  // made directly.
  if (rects.empty()) return Region(CreateRectRgn(0, 0, 0, 0));
  // RGNDATA: a header, then the rectangles, in one block
  std::vector<RECT> block((sizeof(RGNDATAHEADER) + sizeof(RECT) - 1) / sizeof(RECT) + rects.size());
  auto* data = reinterpret_cast<RGNDATA*>(block.data());
  // The bounds start at the first rectangle rather than at zero, so an outline away from the
  // origin is not bounded at 0,0.
  RECT bounds{rects.front().x, rects.front().y, rects.front().right(), rects.front().bottom()};
  RECT* out = reinterpret_cast<RECT*>(data->Buffer);
  for (std::size_t i = 0; i < rects.size(); ++i) {
    const windowdef::Rect& r = rects[i];
    out[i] = RECT{r.x, r.y, r.right(), r.bottom()};
    if (r.x < bounds.left) bounds.left = r.x;
    if (r.y < bounds.top) bounds.top = r.y;
    if (r.right() > bounds.right) bounds.right = r.right();
    if (r.bottom() > bounds.bottom) bounds.bottom = r.bottom();
  }
  data->rdh.dwSize = sizeof(RGNDATAHEADER);
  data->rdh.iType = RDH_RECTANGLES;
  data->rdh.nCount = static_cast<DWORD>(rects.size());
  data->rdh.nRgnSize = static_cast<DWORD>(rects.size() * sizeof(RECT));
  data->rdh.rcBound = bounds;
  const DWORD size = static_cast<DWORD>(sizeof(RGNDATAHEADER) + rects.size() * sizeof(RECT));
  return Region(ExtCreateRegion(nullptr, size, data));
}

Region SkinOutline() {
  const windowdef::Bitmap* skin = windowdef::FindBitmap(windowdef::Row(windowdef::ControlId::Image1).picture);
  if (skin == nullptr) return Region();
  // the skin is two rows taller than the client area; those rows are never shown
  const int height = skin->height < windowdef::kClientHeight ? skin->height : windowdef::kClientHeight;
  const std::vector<windowdef::Rect> rects =
      windowdef::OutlineRects(skin->pixels(), skin->width, height, windowdef::kSkinTransparent);
  return RegionFromRects(rects);
}

}  // namespace win32
