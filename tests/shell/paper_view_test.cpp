// The paper view: the strip placed from the paper geometry, one 12-pixel line per feed, the
// roller's jump and its one-shot timer, the line across the roller.
#include <QAbstractButton>
#include <QImage>
#include <QPalette>
#include <QScreen>
#include <QTest>

#include "shell/pictures.h"
#include "shell/roller_view.h"
#include "shell/tape_view.h"
#include "window_fixture.h"

namespace shelltest {
namespace {

const QRgb kPaper = qRgb(0xF1, 0xF1, 0xF1);

bool RowIsBlankPaper(const QImage& image, int y) {
  for (int x = 0; x < image.width(); ++x) {
    if (image.pixel(x, y) != kPaper) return false;
  }
  return true;
}

int InkInRows(const QImage& image, int y0, int y1) {
  int ink = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = 0; x < image.width(); ++x) ink += qGray(image.pixel(x, y)) < 128;
  }
  return ink;
}

TEST_F(WindowTest, ThePaperGrowsTwelvePixelsAtItsTopPerPrintedLine) {
  const QWidget* paper = window->text1();
  EXPECT_EQ(paper->geometry(), QRect(88, 144, 95, 23));  // Text1 at 1320, 2155, 1420 x 350 twips
  for (int n = 1; n <= 3; ++n) {
    Clicks("AC");
    EXPECT_EQ(paper->geometry().top(), 144 - 12 * n);
    EXPECT_EQ(paper->geometry().bottom(), 166);  // the bottom edge stays at the paper exit
  }
  Clicks("CUT");
  EXPECT_EQ(paper->geometry(), QRect(88, 155, 95, 11));  // 2325, 170 twips
  EXPECT_TRUE(ShownLines().empty());
}

// Line k of the tape text stands k * 12 pixels below the paper's top edge; the first line of
// the text is empty.
TEST_F(WindowTest, EachLineIsTwelvePixelsHighFromThePapersTop) {
  Clicks("1 + 2 =");
  const QImage strip = window->text1()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(strip.height(), 23 + 3 * 12);
  for (int y = 0; y < 12; ++y) EXPECT_TRUE(RowIsBlankPaper(strip, y)) << "row " << y;
  for (int k = 1; k <= 3; ++k) EXPECT_GT(InkInRows(strip, 12 * k, 12 * k + 12), 10) << "line " << k;
  for (int y = 48; y < strip.height(); ++y) EXPECT_TRUE(RowIsBlankPaper(strip, y)) << "row " << y;
  // right-aligned: the symbols stand in one column at the right edge
  EXPECT_EQ(strip.pixel(2, 30), kPaper);
}

TEST_F(WindowTest, AVeryLongTapeIsClippedToTheWindowAndRollsBack) {
  for (int i = 0; i < 60; ++i) Clicks("AC");
  const QWidget* paper = window->text1();
  EXPECT_EQ(paper->geometry().top(), 0);                     // clipped at the window's top
  EXPECT_EQ(window->text1()->paperRect().top(), 144 - 720);  // the strip itself reaches above
  EXPECT_EQ(ShownLines().size(), 60u);
  Clicks("BACK");
  EXPECT_EQ(window->text1()->paperRect().top(), 144 - 720 + 11);
  Clicks("FWD");
  EXPECT_EQ(window->text1()->paperRect().top(), 144 - 720);
}

// A line printed after rolling back comes out at the printer: the paper is brought up again
// first, so the newest line stands just above the paper's exit as after any feed.
TEST_F(WindowTest, ALinePrintedAfterRollingBackComesOutAtThePrinter) {
  for (int i = 0; i < 20; ++i) Clicks("AC");
  Clicks("BACK BACK");
  EXPECT_GT(window->text1()->paperRect().top(), 144 - 240);  // rolled back two steps
  Clicks("5 + 5 =");
  const QRect paper = window->text1()->paperRect();
  EXPECT_EQ(paper.top(), 144 - 12 * 23);
  EXPECT_EQ(paper.bottom(), 166);
  const std::vector<std::string> shown = ShownLines();
  ASSERT_EQ(shown.size(), 23u);
  // the last line's 12 rows end at the paper's exit, inside the window
  const QImage strip = window->text1()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_GT(InkInRows(strip, strip.height() - 23, strip.height() - 11), 10);
  Clicks("FWD");
  EXPECT_EQ(window->text1()->paperRect(), paper);  // nothing left hidden to bring up
}

// The roller and its line are drawn by one still patch of skin: what counts is where they are
// drawn, so the test reads both from the window's pixels as well.
bool LineDrawnAt(const QImage& shot, int y) {
  for (int x = 96; x < 176; ++x) {
    if (shot.pixel(x, y) != qRgb(0x40, 0x40, 0x40)) return false;
  }
  return true;
}

TEST_F(WindowTest, TheRollerJumpsAtAFeedAndDropsAfterItsTimer) {
  const shell::RollerView* roller = window->image2();
  const QPixmap picture = shell::Picture(QStringLiteral("roller.png"));
  const auto rollerDrawnAt = [&](const QImage& shot, QPoint at) {
    // the roller's middle row, away from the line
    const QImage mine = picture.toImage().convertToFormat(QImage::Format_RGB32);
    const int row = 4;
    for (int x = 0; x < mine.width(); ++x) {
      if (qAlpha(picture.toImage().pixel(x, row)) != 255) continue;
      if (shot.pixel(at.x() + x, at.y() + row) != mine.pixel(x, row)) return false;
    }
    return true;
  };
  const auto shot = [&] { return window->grab().toImage().convertToFormat(QImage::Format_RGB32); };

  EXPECT_EQ(roller->rollerPos(), QPoint(88, 189));
  EXPECT_EQ(roller->lineRect(), QRect(96, 216, 80, 1));
  EXPECT_TRUE(rollerDrawnAt(shot(), QPoint(88, 189)));
  EXPECT_TRUE(LineDrawnAt(shot(), 216));
  Clicks("AC");
  EXPECT_EQ(roller->rollerPos(), QPoint(91, 187));  // raised: 1360, 2800 twips
  EXPECT_TRUE(window->timer1().isActive());
  EXPECT_EQ(roller->lineRect().top(), 213);  // 3200 twips
  QImage raised = shot();
  EXPECT_TRUE(rollerDrawnAt(raised, QPoint(91, 187)));
  EXPECT_TRUE(LineDrawnAt(raised, 213));
  EXPECT_FALSE(LineDrawnAt(raised, 216));
  QTRY_VERIFY_WITH_TIMEOUT(!window->timer1().isActive(), 1000);
  EXPECT_EQ(roller->rollerPos(), QPoint(88, 189));  // at rest: 1320, 2840 twips
  EXPECT_TRUE(rollerDrawnAt(shot(), QPoint(88, 189)));
  // a whole cycle of feeds keeps the line inside the patch the view covers
  for (int i = 0; i < 12; ++i) {
    Clicks("AC");
    EXPECT_TRUE(roller->geometry().contains(roller->lineRect())) << i;
    EXPECT_TRUE(roller->geometry().contains(roller->rollerRect())) << i;
    EXPECT_TRUE(LineDrawnAt(shot(), roller->lineRect().top())) << i;
  }
}

// The roller's moves go straight to the window's backing store: what the screen shows of the
// patch must be what the view paints, and a control stacked over the patch is never drawn over.
TEST_F(WindowTest, TheRollersMovesReachTheScreenAsTheViewPaintsThem) {
  const shell::RollerView* roller = window->image2();
  const QRect patch = roller->geometry();
  const auto onScreen = [&] {
    return window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32).copy(patch);
  };
  const auto painted = [&] { return window->grab(patch).toImage().convertToFormat(QImage::Format_RGB32); };

  const int copied = roller->copiedMoves();
  Clicks("AC");
  EXPECT_EQ(roller->copiedMoves(), copied + 1);  // raised, without a repaint
  EXPECT_EQ(roller->rollerPos(), QPoint(91, 187));
  EXPECT_EQ(onScreen(), painted());
  QTRY_VERIFY_WITH_TIMEOUT(!window->timer1().isActive(), 1000);
  EXPECT_EQ(roller->copiedMoves(), copied + 2);  // dropped back
  EXPECT_EQ(onScreen(), painted());

  // a control over the patch: the moves are painted by the window, under the control
  QWidget cover(window.get());
  cover.setGeometry(patch.left(), patch.top(), 20, 10);
  cover.setAutoFillBackground(true);
  cover.setPalette(QPalette(QColor(0x00, 0x80, 0x00)));
  cover.show();
  cover.raise();
  Settle();
  Clicks("AC");
  EXPECT_EQ(roller->copiedMoves(), copied + 2);
  Settle();
  const QImage shown = onScreen();
  EXPECT_EQ(shown.pixel(5, 5), qRgb(0x00, 0x80, 0x00));
  EXPECT_EQ(shown, painted());
}

TEST_F(WindowTest, TheKnobsFollowTheSwitches) {
  Clicks("D4 POFF");
  EXPECT_EQ(window->control(windowdef::ControlId::Image3)->x(), 173);  // 2595 twips
  EXPECT_EQ(window->control(windowdef::ControlId::Image4)->x(), 71);   // 1060 twips
  EXPECT_TRUE(static_cast<QAbstractButton*>(window->control(windowdef::ControlId::Option1, 1))->isChecked());
  Clicks("D0 PON");
  EXPECT_EQ(window->control(windowdef::ControlId::Image3)->x(), 152);  // 2285 twips
  EXPECT_EQ(window->control(windowdef::ControlId::Image4)->x(), 65);   // 980 twips
  EXPECT_TRUE(static_cast<QAbstractButton*>(window->control(windowdef::ControlId::Option1, 2))->isChecked());
}

}  // namespace
}  // namespace shelltest
