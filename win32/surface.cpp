/*
 * A 32-bit top-down DIB section selected into a memory DC, so GDI drawing and direct pixel writes
 * use the same memory. Draw and Fill clip with Intersect before they write any row. If the bitmap
 * or the DC cannot be made, pixels_ stays null, and each drawing method checks valid() first.
 */
#include "win32/surface.h"

#include <algorithm>
#include <cstring>

namespace win32 {

Surface::Surface(int width, int height) : width_(width), height_(height), dc_(CreateCompatibleDC(nullptr)) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down: row 0 first, as the pictures are
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  bitmap_.reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  // On failure nothing is selected, so previous_ stays null and the destructor restores nothing.
  if (!bitmap_ || dc_.get() == nullptr) return;
  pixels_ = static_cast<std::uint32_t*>(bits);
  previous_ = SelectObject(dc_.get(), bitmap_.get());
}

Surface::~Surface() {
  // the bitmap leaves the device context before either is deleted
  if (previous_ != nullptr) SelectObject(dc_.get(), previous_);
}

windowdef::Rect Intersect(const windowdef::Rect& a, const windowdef::Rect& b) {
  const int left = std::max(a.x, b.x);
  const int top = std::max(a.y, b.y);
  const int right = std::min(a.right(), b.right());
  const int bottom = std::min(a.bottom(), b.bottom());
  // {0,0,10,10} and {5,5,10,10} meet in {5,5,5,5}. Rectangles that only touch give an empty one.
  if (right <= left || bottom <= top) return {};
  return {left, top, right - left, bottom - top};
}

void Surface::Draw(const windowdef::Bitmap& picture, windowdef::Point at, const windowdef::Rect& clip) {
  if (!valid()) return;
  // The source is indexed from `at`: with `at` at x −3 the area starts at x 0, and the copy starts
  // at the picture's column 3.
  const windowdef::Rect area =
      Intersect(Intersect({at.x, at.y, picture.width, picture.height}, clip), {0, 0, width_, height_});
  if (area.empty()) return;
  const std::uint32_t* source = picture.pixels();
  for (int y = area.y; y < area.bottom(); ++y) {
    const std::uint32_t* from = source + static_cast<std::ptrdiff_t>(y - at.y) * picture.width + (area.x - at.x);
    std::uint32_t* to = pixels_ + static_cast<std::ptrdiff_t>(y) * width_ + area.x;
    if (!picture.alpha) {
      // A picture without alpha is copied a whole row at a time, top byte included.
      std::memcpy(to, from, static_cast<std::size_t>(area.width) * 4);
      continue;
    }
    for (int x = 0; x < area.width; ++x) {
      const std::uint32_t s = from[x];
      // A fully transparent pixel (alpha 0) leaves the destination as it is.
      const std::uint32_t a = s >> 24;
      if (a == 0xFF) {
        to[x] = s;
      } else if (a != 0) {
        // premultiplied: result = source + destination * (255 - alpha) / 255, per channel
        const std::uint32_t d = to[x];
        const std::uint32_t keep = 255 - a;
        std::uint32_t out = 0;
        for (int shift = 0; shift < 24; shift += 8) {
          // A source channel of 100 with alpha 128 over a destination of 200 gives 100 + (200 ×
          // 127 + 127) / 255 = 200. Any sum above 255 is capped.
          const std::uint32_t c = ((s >> shift) & 0xFF) + (((d >> shift) & 0xFF) * keep + 127) / 255;
          out |= std::min<std::uint32_t>(c, 255) << shift;
        }
        to[x] = out;
      }
    }
  }
}

void Surface::Fill(const windowdef::Rect& r, std::uint32_t rgb) {
  if (!valid()) return;
  const windowdef::Rect area = Intersect(r, {0, 0, width_, height_});
  for (int y = area.y; y < area.bottom(); ++y) {
    // The top byte is cleared to keep the 0x00RRGGBB layout. A rectangle outside the surface
    // intersects to empty, and no row is written.
    std::fill_n(pixels_ + static_cast<std::ptrdiff_t>(y) * width_ + area.x, area.width, rgb & 0x00FFFFFFu);
  }
}

}  // namespace win32
