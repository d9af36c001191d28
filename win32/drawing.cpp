#include "win32/drawing.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/win/utf.h"
#include "win32/surface.h"

namespace win32 {
namespace {

void HLine(Surface& s, int x0, int x1, int y, std::uint32_t rgb) { s.Fill({x0, y, x1 - x0 + 1, 1}, rgb); }
void VLine(Surface& s, int x, int y0, int y1, std::uint32_t rgb) { s.Fill({x, y0, 1, y1 - y0 + 1}, rgb); }

}  // namespace

std::uint32_t Shade(std::uint32_t rgb, int num, int den) {
  std::uint32_t out = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const int c = static_cast<int>((rgb >> shift) & 0xFF) * num / den;
    out |= static_cast<std::uint32_t>(std::min(c, 255)) << shift;
  }
  return out;
}

void PaintKey(HDC dc, HWND key, const windowdef::ControlDef& def, bool down, bool focusRect, HFONT font,
              Surface& s) {
  RECT client{};
  GetClientRect(key, &client);
  const int w = std::min<int>(client.right, s.width());
  const int h = std::min<int>(client.bottom, s.height());
  if (w <= 0 || h <= 0 || !s.valid()) return;
  const std::uint32_t face = def.face == windowdef::kNoColour ? 0xC0C0C0 : def.face;
  s.Fill({0, 0, w, h}, face);
  const std::uint32_t outerLight = 0xFFFFFF;
  const std::uint32_t innerLight = Shade(face, 125, 100);
  const std::uint32_t outerDark = 0x101010;
  const std::uint32_t innerDark = Shade(face, 100, 160);
  const std::uint32_t tl1 = down ? outerDark : outerLight;
  const std::uint32_t tl2 = down ? innerDark : innerLight;
  const std::uint32_t br1 = down ? outerLight : outerDark;
  const std::uint32_t br2 = down ? innerLight : innerDark;
  const int x1 = w - 1;
  const int y1 = h - 1;
  HLine(s, 0, x1, y1, br1);
  VLine(s, x1, 0, y1, br1);
  HLine(s, 0, x1 - 1, 0, tl1);
  VLine(s, 0, 0, y1 - 1, tl1);
  HLine(s, 1, x1 - 1, y1 - 1, br2);
  VLine(s, x1 - 1, 1, y1 - 1, br2);
  HLine(s, 1, x1 - 2, 1, tl2);
  VLine(s, 1, 1, y1 - 2, tl2);

  const int shift = down ? 1 : 0;
  const windowdef::Rect inner{2 + shift, 2 + shift, w - 4, h - 4};
  if (const windowdef::Bitmap* picture = def.picture.empty() ? nullptr : windowdef::FindBitmap(def.picture)) {
    s.Draw(*picture, {inner.x + (inner.width - picture->width) / 2, inner.y + (inner.height - picture->height) / 2},
           inner);
  } else if (!def.caption.empty()) {
    const std::wstring text = platform::WideFromUtf8(def.caption).value_or(L"");
    const Selected selected(s.dc(), font);
    SetBkMode(s.dc(), TRANSPARENT);
    SetTextColor(s.dc(), RGB(0, 0, 0));
    RECT box{inner.x, inner.y, inner.right(), inner.bottom()};
    DrawTextW(s.dc(), text.c_str(), static_cast<int>(text.size()), &box,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  if (focusRect) {
    RECT dots{3, 3, w - 3, h - 3};
    DrawFocusRect(s.dc(), &dots);
  }
  GdiFlush();
  BitBlt(dc, 0, 0, w, h, s.dc(), 0, 0, SRCCOPY);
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
    const std::uint32_t a = picture.alpha ? p >> 24 : 0xFF;
    std::uint32_t v = a << 24;
    for (int shift = 0; shift < 24; shift += 8) {
      const std::uint32_t c = (p >> shift) & 0xFF;
      v |= (a == 0 ? 0 : std::min<std::uint32_t>(255, (c * 255 + a / 2) / a)) << shift;
    }
    out[i] = v;
  }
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
