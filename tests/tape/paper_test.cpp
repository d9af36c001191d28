#include <gtest/gtest.h>

#include "tape/paper.h"

namespace {

using tape::Paper;
using tape::PaperGeometry;

Paper FedTimes(int n) {
  Paper p;
  for (int i = 0; i < n; ++i) {
    p.AdvancePaper();
  }
  return p;
}

// Clicks a button until it stops acting; returns how many clicks acted.
template <typename Click>
int ClickUntilStill(Paper& p, Click click) {
  int acted = 0;
  for (;;) {
    const PaperGeometry before = p.geometry();
    (p.*click)();
    if (p.geometry() == before) {
      return acted;
    }
    ++acted;
  }
}

TEST(Paper, StartsAtRest) {
  const PaperGeometry g = Paper().geometry();
  EXPECT_EQ(g.Text1Top, 2155);
  EXPECT_EQ(g.Text1Height, 350);
  EXPECT_EQ(g.Image2Left, 1320);
  EXPECT_EQ(g.Image2Top, 2835);
  EXPECT_EQ(g.Line1Y1, 3240);
  EXPECT_EQ(g.Line1Y2, 3240);
  EXPECT_FALSE(g.Timer1Enabled);
  EXPECT_EQ(g.TapeTop, 0);
}

TEST(Paper, GrowsOneLineAtItsTopPerFeed) {
  for (int n : {1, 2, 11, 12, 25, 1000}) {
    const PaperGeometry g = FedTimes(n).geometry();
    EXPECT_EQ(g.Text1Top, 2155 - 180 * n) << n;
    EXPECT_EQ(g.Text1Height, 350 + 180 * n) << n;
    EXPECT_EQ(g.TapeTop, g.Text1Top) << n;
  }
}

TEST(Paper, RollerLineCyclesEveryTenFeeds) {
  const int expected[] = {3200, 3160, 3120, 3080, 3040, 3000, 2960, 2920, 2880, 3240, 3200,
                          3160, 3120, 3080, 3040, 3000, 2960, 2920, 2880, 3240, 3200};
  Paper p;
  int feed = 0;
  for (int y : expected) {
    p.AdvancePaper();
    ++feed;
    EXPECT_EQ(p.geometry().Line1Y1, y) << "feed " << feed;
    EXPECT_EQ(p.geometry().Line1Y2, y) << "feed " << feed;
  }
}

TEST(Paper, RollerJumpsOnFeedAndTheTimerDropsIt) {
  Paper p;
  // Two feeds from one key: the roller goes up once and stays up while the timer runs.
  p.AdvancePaper();
  const PaperGeometry afterFirst = p.geometry();
  EXPECT_EQ(afterFirst.Image2Top, 2800);
  EXPECT_EQ(afterFirst.Image2Left, 1360);
  EXPECT_TRUE(afterFirst.Timer1Enabled);
  p.AdvancePaper();
  EXPECT_EQ(p.geometry().Image2Top, 2800);
  EXPECT_EQ(p.geometry().Image2Left, 1360);
  EXPECT_TRUE(p.geometry().Timer1Enabled);

  p.Timer1_Timer();
  PaperGeometry rest = p.geometry();
  EXPECT_EQ(rest.Image2Top, 2840);
  EXPECT_EQ(rest.Image2Left, 1320);
  EXPECT_FALSE(rest.Timer1Enabled);
  EXPECT_EQ(rest.Text1Top, 2155 - 360);  // the tick moves nothing else
  EXPECT_EQ(rest.Line1Y1, 3160);
}

TEST(Paper, ScrollButtonsDoNothingBeforeAnyLineOrRightAfterAFeed) {
  // 372,840 lines: the first tape on which a single-precision top would round below the paper
  for (int n : {0, 1, 11, 30, 372840}) {
    Paper p = FedTimes(n);
    const PaperGeometry before = p.geometry();
    p.cmdavanca_Click();
    EXPECT_EQ(p.geometry(), before) << n;
    if (n < 12) {
      p.cmdvolta_Click();
      EXPECT_EQ(p.geometry(), before) << n;
    }
  }
}

TEST(Paper, RollsBackFromTheTwelfthLineUntilTheTopPasses115) {
  struct Case {
    int lines;
    int backClicks;
    double restingTop;
  };
  const Case cases[] = {
      {11, 0, 175},   // top 175: above 115 already
      {12, 1, 165},   // top -5 -> 165
      {13, 2, 155},   // top -185 -> -15 -> 155
      {17, 7, 285},   // top -905 -> ... -> 115, which still rolls back -> 285
      {20, 10, 255},  // top -1445 -> ... -> 85 -> 255
  };
  for (const Case& c : cases) {
    Paper p = FedTimes(c.lines);
    const PaperGeometry fed = p.geometry();
    EXPECT_EQ(ClickUntilStill(p, &Paper::cmdvolta_Click), c.backClicks) << c.lines;
    EXPECT_EQ(p.geometry().Text1Top, c.restingTop) << c.lines;
    EXPECT_EQ(p.geometry().Text1Top + p.geometry().Text1Height, 2505) << c.lines;
    EXPECT_EQ(p.geometry().TapeTop, fed.TapeTop);

    // Forward retraces the same steps and stops exactly at the latest feed.
    EXPECT_EQ(ClickUntilStill(p, &Paper::cmdavanca_Click), c.backClicks) << c.lines;
    EXPECT_EQ(p.geometry(), fed) << c.lines;
  }
}

// A feed first brings a rolled-back paper up again, so the new line is printed in view at the
// printer and nothing stays hidden below it.
TEST(Paper, FeedAfterRollingBackBringsThePaperUpFirst) {
  Paper p = FedTimes(20);
  EXPECT_EQ(p.geometry().Text1Top, -1445);
  EXPECT_EQ(p.geometry().Text1Height, 3950);
  p.cmdvolta_Click();
  p.cmdvolta_Click();  // top -1445 -> -1105
  p.AdvancePaper();    // up two steps to -1445, then one line
  EXPECT_EQ(p.geometry().Text1Top, -1625);
  EXPECT_EQ(p.geometry().Text1Height, 4130);
  EXPECT_EQ(p.geometry().TapeTop, -1625);
  EXPECT_EQ(p.geometry(), FedTimes(21).geometry());

  const PaperGeometry fed = p.geometry();
  p.cmdavanca_Click();
  EXPECT_EQ(p.geometry(), fed);  // forward has nothing left to bring up
  p.cmdvolta_Click();
  EXPECT_EQ(p.geometry().Text1Top, -1455);  // back still acts

  // Forward, then a feed: only the steps not yet brought up are made good.
  Paper q = FedTimes(20);
  for (int i = 0; i < 3; ++i) q.cmdvolta_Click();
  q.cmdavanca_Click();
  q.AdvancePaper();
  EXPECT_EQ(q.geometry(), FedTimes(21).geometry());
}

TEST(Paper, CutMakesTheShortStripAndLeavesRollerAndLine) {
  Paper p = FedTimes(14);
  p.cmdvolta_Click();
  PaperGeometry expected = p.geometry();
  expected.Text1Top = 2325;
  expected.Text1Height = 170;
  expected.RolledBack = 0;  // the cut forgets the roll-back
  p.Cut();
  EXPECT_EQ(p.geometry(), expected);  // TapeTop, roller, line and timer as they were

  // The forward button does nothing on the cut strip.
  p.cmdavanca_Click();
  EXPECT_EQ(p.geometry(), expected);
  p.cmdvolta_Click();
  EXPECT_EQ(p.geometry(), expected);

  // The line continues its cycle: 14 feeds left it at 3080.
  p.AdvancePaper();
  EXPECT_EQ(p.geometry().Line1Y1, 3040);
  EXPECT_EQ(p.geometry().Text1Top, 2325 - 180);
  EXPECT_EQ(p.geometry().Text1Height, 170 + 180);
}

TEST(Paper, AfterACutScrollBackActsFromTheThirteenthLine) {
  for (int n : {1, 12, 13, 20}) {
    Paper p;
    p.Cut();
    for (int i = 0; i < n; ++i) {
      p.AdvancePaper();
    }
    EXPECT_EQ(p.geometry().Text1Top, 2325 - 180 * n);
    EXPECT_EQ(p.geometry().Text1Height, 170 + 180 * n);
    const PaperGeometry fed = p.geometry();
    const int back = ClickUntilStill(p, &Paper::cmdvolta_Click);
    EXPECT_EQ(back > 0, n >= 13) << n;
    EXPECT_EQ(p.geometry().Text1Top + p.geometry().Text1Height, 2495) << n;
    EXPECT_EQ(ClickUntilStill(p, &Paper::cmdavanca_Click), back) << n;
    EXPECT_EQ(p.geometry(), fed) << n;
  }
}

}  // namespace
