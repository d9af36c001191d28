// Small text on Windows keeps its weight and is anti-aliased, whatever the system's own
// smoothing of small sizes does.
#include "win32/smooth_text.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>

#include "win32/fonts.h"
#include "win32/surface.h"
#include "window/controls.h"

namespace {

constexpr std::uint32_t kFace = 0xC0C0C0;

struct Drawn {
  long ink = 0;        // summed darkness against the face
  int partial = 0;     // pixels between the face and full black: the text's smoothed edges
  int outside = 0;     // pixels changed outside the clip
  bool tinted = true;  // every changed pixel leans to the text's colour (red over green and blue)
};

// Draws "M+ 8%" (a key's caption) in a font on a grey face; `clipRight` limits the drawing.
Drawn Draw(bool bold, std::uint32_t colour, int clipRight = 60) {
  win32::Surface s(60, 20);
  s.Fill({0, 0, 60, 20}, kFace);
  const win32::Font font = win32::MakeFont({windowdef::Face::Arial, 8.25, bold});
  const win32::Selected selected(s.dc(), font.get());
  SetTextColor(s.dc(), win32::Rgb(colour));
  IntersectClipRect(s.dc(), 0, 0, clipRight, 20);
  win32::DrawSmoothText(s.dc(), L"M+ 8%", {0, 0, 60, 20}, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  s.Flush();
  Drawn d;
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 60; ++x) {
      const std::uint32_t p = s.pixel(x, y);
      if (p == kFace) continue;
      if (x >= clipRight) ++d.outside;
      const int r = static_cast<int>(p >> 16), g = static_cast<int>(p >> 8 & 0xFF), b = static_cast<int>(p & 0xFF);
      d.ink += 0xC0 - (r + g + b) / 3;
      if (g > 0x20 && g < 0xB0) ++d.partial;
      if (colour != 0 && !(r > g && r > b)) d.tinted = false;
    }
  }
  return d;
}

TEST(SmoothText, BoldCarriesMoreInkThanRegularAndBothAreSmoothed) {
  const Drawn regular = Draw(false, 0);
  const Drawn bold = Draw(true, 0);
  EXPECT_GT(regular.ink, 0);
  // a bold stem is about one and a half times a regular one
  EXPECT_GT(bold.ink * 100, regular.ink * 125) << "bold " << bold.ink << ", regular " << regular.ink;
  EXPECT_GT(regular.partial, 10);
  EXPECT_GT(bold.partial, 10);
}

TEST(SmoothText, KeepsTheTextColourAndTheClip) {
  const Drawn red = Draw(true, 0xD00000, 30);
  EXPECT_GT(red.ink, 0);
  EXPECT_TRUE(red.tinted);
  EXPECT_EQ(red.outside, 0);
}

}  // namespace
