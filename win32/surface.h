#pragma once

#include <windows.h>

#include <cstdint>

#include "win32/gdi.h"
#include "window/geometry.h"
#include "window/pictures.h"

namespace win32 {

/// A picture the program draws into: a top-down 32-bit DIB section (0x00RRGGBB words, the
/// compiled-in pictures' own layout) with a memory device context for GDI text and lines.
class Surface {
 public:
  Surface(int width, int height);
  ~Surface();
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  bool valid() const { return pixels_ != nullptr; }
  int width() const { return width_; }
  int height() const { return height_; }
  HDC dc() const { return dc_.get(); }
  std::uint32_t* pixels() { return pixels_; }
  const std::uint32_t* pixels() const { return pixels_; }
  std::uint32_t pixel(int x, int y) const { return pixels_[y * width_ + x] & 0x00FFFFFFu; }

  /// Draws a compiled-in picture with its top-left corner at `at`, clipped to `clip` and to the
  /// surface: copied where it is opaque, blended where it has alpha (premultiplied).
  void Draw(const windowdef::Bitmap& picture, windowdef::Point at, const windowdef::Rect& clip);
  /// Fills a rectangle with 0xRRGGBB, clipped to the surface.
  void Fill(const windowdef::Rect& r, std::uint32_t rgb);
  /// Lets GDI finish what it was asked to draw before the pixels are read or written.
  void Flush() const { GdiFlush(); }

 private:
  int width_;
  int height_;
  MemoryDc dc_;
  BitmapHandle bitmap_;
  std::uint32_t* pixels_ = nullptr;
  HGDIOBJ previous_ = nullptr;
};

/// Returns the intersection of two rectangles (empty when they do not meet).
windowdef::Rect Intersect(const windowdef::Rect& a, const windowdef::Rect& b);

/// Converts a rectangle of the definition to Windows' RECT.
inline RECT ToRect(const windowdef::Rect& r) { return {r.x, r.y, r.right(), r.bottom()}; }

}  // namespace win32
