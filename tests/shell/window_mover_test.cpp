// Moving the window by its skin: every drag ends with a release, whichever button, and a
// window-system move that the release came too early for is called off.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>

#include "shell/window_mover.h"

namespace shelltest {
namespace {

// A mover whose window-system move is recorded instead of asked for.
class RecordingMover : public shell::WindowMover {
 public:
  RecordingMover(QWidget* handle, QWidget* window, bool systemMoveOffered)
      : WindowMover(handle, window), offered_(systemMoveOffered) {}

  int starts = 0;
  int cancels = 0;

 protected:
  bool StartSystemMove(QWindow&) override {
    ++starts;
    return offered_;
  }
  void CancelSystemMove(QWindow&, QPoint) override { ++cancels; }

 private:
  bool offered_;
};

class WindowMoverTest : public testing::Test {
 protected:
  void SetUp() override {
    window_.resize(200, 150);
    skin_.setParent(&window_);
    skin_.setGeometry(0, 0, 200, 150);
    window_.move(100, 60);
    window_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
    start_ = window_.pos();
  }

  // Sends a mouse event to the skin at a point of it, `buttons` being those held after it.
  void Send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
    const QPointF local(at);
    QMouseEvent e(type, local, skin_.mapToGlobal(local), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(&skin_, &e);
  }

  QWidget window_;
  QWidget skin_;
  QPoint start_;
};

TEST_F(WindowMoverTest, AReleaseEndsEveryDrag) {
  const struct {
    const char* what;
    Qt::MouseButton button;
    bool systemMoveOffered;
    bool movesBeforeRelease;
    Qt::MouseButtons heldAfterRelease;
    int starts, cancels;  // window-system moves asked for and called off
    bool followedHere;    // the window follows the pointer itself
  } cases[] = {
      // A quick click: the release reaches the window, so the window system never saw it.
      {"left click, window-system move", Qt::LeftButton, true, false, Qt::NoButton, 1, 1, false},
      {"left drag, release seen here", Qt::LeftButton, true, true, Qt::NoButton, 1, 1, false},
      {"left drag, no window-system move", Qt::LeftButton, false, true, Qt::NoButton, 1, 0, true},
      {"right drag", Qt::RightButton, true, true, Qt::NoButton, 0, 0, true},
      {"right drag released with the left button still down", Qt::RightButton, true, true, Qt::LeftButton, 0, 0, true},
      {"middle click with the left button still down", Qt::MiddleButton, true, false, Qt::LeftButton, 0, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    window_.move(start_);
    RecordingMover mover(&skin_, &window_, c.systemMoveOffered);
    const QPoint press(50, 40);
    Send(QEvent::MouseButtonPress, press, c.button, c.button | c.heldAfterRelease);
    QPoint expected = start_;
    if (c.movesBeforeRelease) {
      Send(QEvent::MouseMove, press + QPoint(30, 20), Qt::NoButton, c.button | c.heldAfterRelease);
      if (c.followedHere) expected += QPoint(30, 20);
      EXPECT_EQ(window_.pos(), expected);
    }
    Send(QEvent::MouseButtonRelease, press + QPoint(30, 20), c.button, c.heldAfterRelease);
    EXPECT_EQ(mover.starts, c.starts);
    EXPECT_EQ(mover.cancels, c.cancels);
    // after the release the window stays, whatever the pointer does
    Send(QEvent::MouseMove, press + QPoint(90, 70), Qt::NoButton, c.heldAfterRelease | c.button);
    EXPECT_EQ(window_.pos(), expected);
  }
}

}  // namespace
}  // namespace shelltest
