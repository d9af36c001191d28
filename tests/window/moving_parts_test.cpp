// Where the paper, the roller and its line stand in window pixels.
#include <gtest/gtest.h>

#include <random>

#include "tape/paper.h"
#include "tests/window/print.h"
#include "window/controls.h"
#include "window/moving_parts.h"

namespace {

using windowdef::Rect;

TEST(RollerPatch, HoldsTheRollerAndItsLineWhereverThePaperPutsThem) {
  const Rect roller = windowdef::FindControl("Image2")->place();
  const Rect patch = windowdef::RollerPatch(roller.width, roller.height);
  tape::Paper paper;
  std::mt19937 random(7);
  for (int step = 0; step < 400; ++step) {
    switch (random() % 6) {
      case 0: paper.cmdvolta_Click(); break;
      case 1: paper.cmdavanca_Click(); break;
      case 2: paper.Timer1_Timer(); break;
      case 3:
        if (random() % 8 == 0) paper.Cut();
        break;
      default: paper.AdvancePaper(); break;
    }
    const windowdef::Point at = windowdef::RollerAt(paper.geometry());
    EXPECT_TRUE(patch.contains(Rect{at.x, at.y, roller.width, roller.height})) << "step " << step;
    EXPECT_TRUE(patch.contains(windowdef::LineAt(paper.geometry()))) << "step " << step;
  }
}

TEST(PaperEdges, HoldTapesReachingFarAboveTheWindow) {
  // The paper's bottom edge stays at the printer; its top climbs past 32-bit pixels.
  tape::PaperGeometry g;
  const windowdef::PaperEdges start = windowdef::PaperEdgesAt(g);
  g.Text1Top = -45'000'000'000.0;  // three billion pixels above the window
  g.Text1Height = 45'000'000'000.0 + 2505;
  const windowdef::PaperEdges edges = windowdef::PaperEdgesAt(g);
  EXPECT_EQ(edges.top, -3'000'000'000);
  EXPECT_EQ(edges.bottom, start.bottom);
}

TEST(PaperEdges, EachEdgeIsRoundedOnItsOwn) {
  // 5 twips is a third of a pixel: the top rounds down, the bottom (10 twips) up.
  tape::PaperGeometry g;
  g.Text1Top = 5;
  g.Text1Height = 5;
  EXPECT_EQ(windowdef::PaperEdgesAt(g), (windowdef::PaperEdges{0, 1}));
}

}  // namespace
