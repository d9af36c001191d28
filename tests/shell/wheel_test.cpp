// Reading a long tape without a click per line: the wheel over the paper and a held arrow key
// roll the paper by the arrows' steps and stop where the arrows stop.
#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <vector>

#include "shell/tape_view.h"
#include "tape/paper.h"
#include "window_fixture.h"

namespace shelltest {
namespace {

// Where the paper stands: the model's paper (not its roller, which drops on a timer of its own)
// and the view's strip.
struct Place {
  double top, height, tapeTop;
  int rolledBack;
  QRect strip;
  bool operator==(const Place&) const = default;
};

void PrintTo(const Place& p, std::ostream* os) {
  *os << "Text1Top " << p.top << " height " << p.height << " TapeTop " << p.tapeTop << " rolled back " << p.rolledBack
      << " strip top " << p.strip.top() << " height " << p.strip.height();
}

class PaperRollTest : public WindowTest {
 protected:
  // which way a step rolls the paper: back shows earlier lines
  enum class Roll { Back, Forward };

  // 20 lines: ten steps back reach the arrows' limit
  static constexpr int kLines = 20;
  static constexpr int kSteps = 14;  // more than either arrow can roll

  void SetUp() override {
    WindowTest::SetUp();
    for (int i = 0; i < kLines; ++i) Clicks("AC");
  }

  Place Now() const {
    const tape::PaperGeometry& g = window->tape().paper().geometry();
    return {g.Text1Top, g.Text1Height, g.TapeTop, g.RolledBack, window->text1()->paperRect()};
  }

  // The places after each of kSteps steps back, then kSteps forward, each step made by `step`.
  template <typename Step>
  std::vector<Place> RollBackAndForth(Step step) {
    std::vector<Place> places;
    for (int i = 0; i < kSteps; ++i) {
      step(Roll::Back);
      places.push_back(Now());
    }
    for (int i = 0; i < kSteps; ++i) {
      step(Roll::Forward);
      places.push_back(Now());
    }
    return places;
  }

  // Turns the wheel over the middle of the paper, as the mouse there would: `angle` eighths of a
  // degree, positive away from the user.
  void Wheel(int angle) {
    const QPoint at = window->text1()->geometry().center();
    QWidget* target = window->childAt(at);
    ASSERT_EQ(target, window->text1());
    const QPointF local = target->mapFrom(window.get(), QPointF(at));
    QWheelEvent event(local, target->mapToGlobal(local), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
    Settle();
  }
};

TEST_F(PaperRollTest, EachNotchOfTheWheelRollsThePaperAsAClickOfItsArrow) {
  const Place start = Now();
  const std::vector<Place> clicked = RollBackAndForth([&](Roll r) { Clicks(r == Roll::Back ? "BACK" : "FWD"); });
  ASSERT_EQ(Now(), start);
  // the arrows do stop: some steps at each end move nothing
  ASSERT_EQ(clicked[kSteps - 2], clicked[kSteps - 1]);
  ASSERT_NE(clicked[0], start);

  struct Wheeling {
    const char* name;
    std::vector<int> perNotch;  // the wheel events one notch is sent in
  };
  for (const Wheeling& w :
       {Wheeling{"a notch an event", {120}}, Wheeling{"a fine wheel", {15, 15, 15, 15, 15, 15, 15, 15}},
        Wheeling{"uneven parts", {100, 20}}}) {
    const std::vector<Place> wheeled = RollBackAndForth([&](Roll r) {
      for (int part : w.perNotch) Wheel(r == Roll::Back ? part : -part);
    });
    EXPECT_EQ(wheeled, clicked) << w.name;
    EXPECT_EQ(Now(), start) << w.name;
  }
}

TEST_F(PaperRollTest, AFastTurnRollsOneStepPerNotchAndPartsOfANotchDoNothing) {
  Clicks("BACK BACK BACK");
  const Place threeBack = Now();
  Clicks("FWD FWD FWD");

  Wheel(360);  // three notches at once
  EXPECT_EQ(Now(), threeBack);
  Wheel(-360);
  const Place start = Now();
  // less than a notch, and a turn back the other way: the paper stays
  Wheel(90);
  Wheel(-60);
  Wheel(60);
  EXPECT_EQ(Now(), start);
  Wheel(60);  // 120 the same way since the turn
  EXPECT_NE(Now(), start);
}

TEST_F(PaperRollTest, HoldingAnArrowKeyRollsOnToTheArrowsLimitUntilItIsLetGo) {
  // the limit of the back arrow, reached by clicks, and every place the clicks pass
  std::vector<Place> clicked{Now()};
  for (int i = 0; i < kSteps; ++i) {
    Clicks("BACK");
    clicked.push_back(Now());
  }
  const Place limit = Now();
  for (int i = 0; i < kSteps; ++i) Clicks("FWD");
  const Place start = Now();

  auto* back = dynamic_cast<QAbstractButton*>(window->control(windowdef::ControlId::cmdvolta));
  ASSERT_NE(back, nullptr);
  const QPoint centre = back->rect().center();
  QTest::mousePress(back, Qt::LeftButton, Qt::NoModifier, centre);
  // while it is held, the paper rolls back step by step until the arrow's limit, and stays there
  EXPECT_TRUE(QTest::qWaitFor([&] { return Now() == limit; }, 10000));
  EXPECT_TRUE(back->isDown());
  QTest::qWait(3 * windowdef::kAutoRepeatIntervalMs);
  EXPECT_EQ(Now(), limit);
  QTest::mouseRelease(back, Qt::LeftButton, Qt::NoModifier, centre);
  Settle();
  EXPECT_EQ(Now(), limit);

  // the forward arrow held for a few repeats and let go brings the paper part of the way up
  auto* forward = dynamic_cast<QAbstractButton*>(window->control(windowdef::ControlId::cmdavanca));
  ASSERT_NE(forward, nullptr);
  QTest::mousePress(forward, Qt::LeftButton, Qt::NoModifier, forward->rect().center());
  const double from = window->tape().paper().geometry().Text1Top;
  EXPECT_TRUE(QTest::qWaitFor([&] { return window->tape().paper().geometry().Text1Top <= from - 2 * 170; }, 10000));
  QTest::mouseRelease(forward, Qt::LeftButton, Qt::NoModifier, forward->rect().center());
  Settle();
  const double released = window->tape().paper().geometry().Text1Top;
  QTest::qWait(windowdef::kAutoRepeatDelayMs + 3 * windowdef::kAutoRepeatIntervalMs);
  EXPECT_EQ(window->tape().paper().geometry().Text1Top, released);  // no repeat after the release
  EXPECT_NE(Now(), start);
  // a held arrow stops only where its clicks stop
  EXPECT_NE(std::find(clicked.begin(), clicked.end(), Now()), clicked.end()) << testing::PrintToString(Now());
}

}  // namespace
}  // namespace shelltest
