// The Tab key reaches only what the window shows: every tab stop lies inside the outline the
// skin's pixels cut, and the table's tab stops outside it take no focus by Tab.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/control_lookup.h"
#include "window/controls.h"
#include "window/outline.h"
#include "window/pictures.h"

namespace {

using testsupport::NameOf;
using windowdef::ControlDef;
using windowdef::Focus;

std::vector<windowdef::Rect> SkinOutline() {
  const windowdef::Bitmap* skin = windowdef::FindBitmap(windowdef::Row(windowdef::ControlId::Image1).picture);
  if (skin == nullptr) return {};
  // the client area shows the skin's top rows
  return windowdef::OutlineRects(skin->pixels(), skin->width, windowdef::kClientHeight, windowdef::kSkinTransparent);
}

TEST(TabStops, AreTheTableStopsInsideTheOutlineAndNothingElse) {
  const std::vector<windowdef::Rect> outline = SkinOutline();
  ASSERT_FALSE(outline.empty());
  std::vector<std::string> stops, outside;
  for (const ControlDef* def : windowdef::TabOrder()) {
    const bool inside = windowdef::InsideOutline(outline, def->place());
    if (windowdef::FocusOf(*def) == Focus::Tab) {
      stops.push_back(NameOf(*def));
      EXPECT_TRUE(inside) << NameOf(*def) << " takes the focus by Tab outside the window's outline";
    } else if (def->tabStop) {
      outside.push_back(NameOf(*def));
      EXPECT_FALSE(inside) << NameOf(*def) << " is a tab stop the window shows, passed over";
    }
  }
  EXPECT_EQ(stops, (std::vector<std::string>{"Text1", "cmdoff", "cmdcut", "cmdavanca", "cmdvolta", "cmdnote"}));
  EXPECT_EQ(outside, (std::vector<std::string>{"Command1", "Option1(2)", "Option1(1)", "Option1(0)"}));
}

TEST(TabStops, InsideOutlineNeedsEveryPixelCovered) {
  // two bands as OutlineRects gives them: a 10 x 4 block over a 6 x 4 one at the left
  const std::vector<windowdef::Rect> outline = {{0, 0, 10, 4}, {0, 4, 6, 4}};
  const struct {
    windowdef::Rect r;
    bool inside;
  } cases[] = {
      {{0, 0, 10, 4}, true}, {{2, 2, 4, 6}, true},  {{5, 3, 2, 2}, false},
      {{9, 0, 2, 1}, false}, {{0, 7, 6, 2}, false}, {{3, 3, 0, 0}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(windowdef::InsideOutline(outline, c.r), c.inside)
        << c.r.x << "," << c.r.y << " " << c.r.width << "x" << c.r.height;
  }
}

}  // namespace
