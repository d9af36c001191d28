#include "win32/smooth_text.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "win32/gdi.h"
#include "win32/surface.h"

namespace win32 {
namespace {

constexpr int kScale = 4;  // each pixel of the text is averaged from kScale x kScale samples

// The DC's font at kScale times its size, anti-aliased; empty when the DC has none.
Font LargeFont(HDC dc) {
  LOGFONTW large{};
  if (GetObjectW(GetCurrentObject(dc, OBJ_FONT), sizeof(large), &large) == 0) return Font();
  large.lfHeight *= kScale;
  large.lfWidth *= kScale;
  large.lfQuality = ANTIALIASED_QUALITY;
  return Font(CreateFontIndirectW(&large));
}

}  // namespace

int SmoothTextWidth(HDC dc, std::wstring_view text) {
  const Font font = LargeFont(dc);
  const MemoryDc measure(CreateCompatibleDC(nullptr));
  if (!font || measure.get() == nullptr) return 0;
  const Selected selected(measure.get(), font.get());
  SIZE size{};
  GetTextExtentPoint32W(measure.get(), text.data(), static_cast<int>(text.size()), &size);
  return (size.cx + kScale - 1) / kScale;
}

// GDI's own smoothing of small text differs from system to system: some systems' fonts switch
// it off below a size, and the hinting of others leaves a bold stem one pixel wide. Drawn large,
// the glyphs keep their true shapes and weights, and their average is what the Linux program
// shows.
void DrawSmoothText(HDC dc, std::wstring_view text, const RECT& box, UINT format, double condense) {
  const int w = box.right - box.left;
  const int h = box.bottom - box.top;
  if (text.empty() || w <= 0 || h <= 0) return;
  const Font font = LargeFont(dc);
  Surface samples(w * kScale, h * kScale);  // white text on black: the coverage
  if (!font || !samples.valid()) return;
  {
    const Selected selected(samples.dc(), font.get());
    SetBkMode(samples.dc(), TRANSPARENT);
    SetTextColor(samples.dc(), RGB(255, 255, 255));
    RECT large{0, 0, samples.width(), samples.height()};
    const bool narrowed = condense > 0.0 && condense != 1.0;
    if (narrowed) {
      SetGraphicsMode(samples.dc(), GM_ADVANCED);
      XFORM narrow{};
      narrow.eM11 = static_cast<FLOAT>(condense);
      narrow.eM22 = 1.0F;
      SetWorldTransform(samples.dc(), &narrow);
      large.right = static_cast<LONG>(std::ceil(large.right / condense));
    }
    DrawTextW(samples.dc(), text.data(), static_cast<int>(text.size()), &large, format | DT_NOPREFIX);
    samples.Flush();
  }

  // the text's colour at each pixel's coverage, premultiplied, for an alpha blend
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = w;
  info.bmiHeader.biHeight = -h;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  const BitmapHandle ink(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  const MemoryDc inkDc(CreateCompatibleDC(nullptr));
  if (!ink || inkDc.get() == nullptr) return;
  const COLORREF colour = GetTextColor(dc);
  const std::uint32_t rgb[3] = {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
  auto* out = static_cast<std::uint32_t*>(bits);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      std::uint32_t sum = 0;
      for (int sy = 0; sy < kScale; ++sy) {
        for (int sx = 0; sx < kScale; ++sx) sum += samples.pixel(x * kScale + sx, y * kScale + sy) & 0xFF;
      }
      const std::uint32_t a = (sum + kScale * kScale / 2) / (kScale * kScale);
      const auto times = [a](std::uint32_t c) { return (c * a + 127) / 255; };
      out[y * w + x] = a << 24 | times(rgb[0]) << 16 | times(rgb[1]) << 8 | times(rgb[2]);
    }
  }
  GdiFlush();
  const Selected selected(inkDc.get(), ink.get());
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  GdiAlphaBlend(dc, box.left, box.top, w, h, inkDc.get(), 0, 0, w, h, blend);
}

}  // namespace win32
