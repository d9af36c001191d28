// The Windows display shows its whole text: one wider than the label is condensed, never clipped.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/display_fit.h"
#include "win32/drawn_controls.h"
#include "win32/fonts.h"
#include "window/controller.h"
#include "window/controls.h"

namespace {

using testsupport::Ink;

class DisplayFit : public testing::Test {
 protected:
  std::vector<std::uint32_t> Shown(const std::string& caption) {
    shown_.Readout = caption;
    drawn_.ComposeAll();
    std::vector<std::uint32_t> pixels;
    for (int y = place_.y; y < place_.bottom(); ++y) {
      for (int x = place_.x; x < place_.right(); ++x) pixels.push_back(drawn_.frame().pixel(x, y));
    }
    return pixels;
  }
  // Where the label drawn with `caption` differs from it drawn with `other`.
  Ink InkOf(const std::string& caption, const std::string& other = "") {
    const std::vector<std::uint32_t> a = Shown(caption);
    const std::vector<std::uint32_t> b = Shown(other);
    return testsupport::InkColumns(place_.width, place_.height, [&](int x, int y) {
      const std::size_t i = static_cast<std::size_t>(y) * place_.width + x;
      return a[i] != b[i];
    });
  }
  int TextWidth(const std::string& caption) {
    const std::wstring text(caption.begin(), caption.end());
    const HDC dc = drawn_.frame().dc();
    const HGDIOBJ before = SelectObject(dc, fonts_.Of(windowdef::FindControl("Readout")->font));
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, before);
    return size.cx;
  }

  windowdef::ShownView shown_;
  win32::FontCache fonts_;
  win32::DrawnControls drawn_{shown_, fonts_};
  const windowdef::Rect place_ = windowdef::FindControl("Readout")->place();
};

TEST_F(DisplayFit, LongTextsAreDrawnWholeAndShortOnesAsBefore) {
  const int width = place_.width;
  for (const std::string text : testsupport::kLongDisplayTexts) {
    SCOPED_TRACE(text);
    const Ink ink = InkOf(text);
    ASSERT_GE(ink.left, 0) << "nothing drawn";
    // nothing touches the label's left edge (a clipped text runs into it) ...
    EXPECT_GT(ink.left, 0);
    // ... and the first character is drawn: the text with another character of the same
    // advance in its place differs only where the text starts (the minus is inside and visible)
    std::string swapped = text;
    swapped[0] = text[0] == '-' ? '(' : text[0] == '0' ? '8' : '0';
    const Ink first = InkOf(text, swapped);
    ASSERT_GE(first.left, 0) << "the first character is not drawn";
    EXPECT_LE(first.left, ink.left + 1);
    EXPECT_LT(first.right, ink.left + width / 12);
    // condensed over the label's width, the text starts at its left
    if (TextWidth(text) > width) {
      EXPECT_LT(ink.left, width / 20);
      EXPECT_LT(ink.right, width - 1);
    }
  }
  // a text that fits is drawn at its size, ending at the right as before
  const Ink shortText = InkOf("0,00");
  EXPECT_GT(shortText.left, width / 2);
  EXPECT_GT(shortText.right, width - 8);
}

}  // namespace
