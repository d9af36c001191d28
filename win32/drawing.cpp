/*
 * Draws with GDI. PaintKey renders one flat key into a shared scratch surface and copies it to the
 * target DC, AppIcon loads the program icon, and CursorFrom turns a premultiplied compiled-in
 * picture into a colour pointer. At ratio 1, PaintKey takes the key's face layout from the drawn
 * size; at any other ratio it scales the layout from the key's table size.
 */
#include "win32/drawing.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/win/utf.h"
#include "win32/smooth_text.h"
#include "win32/surface.h"
#include "window/key_face.h"
#include "window/picture_scale.h"

namespace win32 {
void PaintKey(HDC dc, const RECT& area, const windowdef::ControlDef& def, bool down, bool focusRect, HFONT font,
              Surface& s, double ratio, const windowdef::Bitmap* picture) {
  // Clamped to the scratch surface, so a key larger than the surface is cut off. An empty area or
  // an invalid surface draws nothing.
  const int w = std::min<int>(area.right - area.left, s.width());
  const int h = std::min<int>(area.bottom - area.top, s.height());
  if (w <= 0 || h <= 0 || !s.valid()) return;
  const windowdef::Rect own = def.place();
  const windowdef::KeyFace look = windowdef::SameScale(ratio, 1.0)
                                      ? windowdef::KeyFaceOf(w, h, def.face, down)
                                      : windowdef::DeviceKeyFace(own.width, own.height, def.face, down, ratio);
  s.Fill({0, 0, w, h}, look.face);
  for (const windowdef::BevelStroke& stroke : look.bevel) s.Fill(stroke.rect, stroke.rgb);
  const windowdef::Rect inner = look.inner;
  // A picture for this screen is used first, then the compiled-in picture named in the row; the
  // caption is drawn only when there is no picture at all.
  if (picture == nullptr && !def.picture.empty()) picture = windowdef::FindBitmap(def.picture);
  if (picture != nullptr) {
    // Centred in the inner rectangle and clipped to it; for example, a 16 by 16 picture in a 40 by
    // 20 inner area at 0,0 lands at 12,2.
    s.Draw(*picture, {inner.x + (inner.width - picture->width) / 2, inner.y + (inner.height - picture->height) / 2},
           inner);
  } else if (!def.caption.empty()) {
    const std::wstring text = platform::WideFromUtf8(def.caption).value_or(L"");
    const Selected selected(s.dc(), font);
    SetBkMode(s.dc(), TRANSPARENT);
    SetTextColor(s.dc(), RGB(0, 0, 0));
    DrawSmoothText(s.dc(), text, {inner.x, inner.y, inner.right(), inner.bottom()},
                   DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
  if (focusRect) {
    const windowdef::Rect inset = windowdef::DeviceRect({3, 3, own.width - 6, own.height - 6}, ratio);
    // At ratio 1 the dots sit three pixels in from the drawn edges; otherwise the same
    // three-window-pixel inset is scaled from the key's table size.
    RECT dots = windowdef::SameScale(ratio, 1.0) ? RECT{3, 3, w - 3, h - 3} : ToRect(inset);
    DrawFocusRect(s.dc(), &dots);
  }
  GdiFlush();
  BitBlt(dc, area.left, area.top, w, h, s.dc(), 0, 0, SRCCOPY);
}

Icon AppIcon(HINSTANCE instance, int size) {
  return Icon(static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON, size, size, LR_DEFAULTCOLOR)));
}

Icon CursorFrom(const windowdef::Bitmap& picture, int hotX, int hotY) {
  BITMAPV5HEADER header{};
  header.bV5Size = sizeof(header);
  header.bV5Width = picture.width;
  header.bV5Height = -picture.height;
  header.bV5Planes = 1;
  header.bV5BitCount = 32;
  header.bV5Compression = BI_BITFIELDS;
  header.bV5RedMask = 0x00FF0000;
  header.bV5GreenMask = 0x0000FF00;
  header.bV5BlueMask = 0x000000FF;
  header.bV5AlphaMask = 0xFF000000;
  void* bits = nullptr;
  const ScreenDc screen(GetDC(nullptr));
  BitmapHandle colour(
      CreateDIBSection(screen.get(), reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!colour) return Icon();
  // the compiled-in pixels are premultiplied; a pointer's are not
  auto* out = static_cast<std::uint32_t*>(bits);
  const std::uint32_t* in = picture.pixels();
  for (int i = 0; i < picture.width * picture.height; ++i) {
    const std::uint32_t p = in[i];
    // Without alpha, every pixel counts as opaque. Each channel is un-premultiplied as c * 255 /
    // a, rounded and capped at 255: for example, c 64 with a 128 gives (16320 + 64) / 128 = 128,
    // and a pixel with a 0 becomes all zeros.
    const std::uint32_t a = picture.alpha ? p >> 24 : 0xFF;
    std::uint32_t v = a << 24;
    for (int shift = 0; shift < 24; shift += 8) {
      const std::uint32_t c = (p >> shift) & 0xFF;
      v |= (a == 0 ? 0 : std::min<std::uint32_t>(255, (c * 255 + a / 2) / a)) << shift;
    }
    out[i] = v;
  }
  // An all-zero monochrome mask with rows padded to 16 bits, e.g. 2 bytes per row for 12 pixels
  // and 4 for 20.
  const std::vector<std::uint8_t> zeros(static_cast<std::size_t>((picture.width + 15) / 16 * 2 * picture.height), 0);
  const BitmapHandle mask(CreateBitmap(picture.width, picture.height, 1, 1, zeros.data()));
  ICONINFO info{};
  info.fIcon = FALSE;
  info.xHotspot = static_cast<DWORD>(hotX);
  info.yHotspot = static_cast<DWORD>(hotY);
  info.hbmMask = mask.get();
  info.hbmColor = colour.get();
  return Icon(CreateIconIndirect(&info));
}

}  // namespace win32
