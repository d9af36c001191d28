#pragma once

#include <windows.h>

namespace win32 {

/// Moves the frameless main window by its skin. A press only notes where it was: the window
/// follows the pointer once the pointer leaves the system's drag rectangle round that point with
/// the button still down, and stops on the first message that shows the button up. A click that
/// stays inside the rectangle moves nothing.
class WindowMover {
 public:
  /// Notes a press of `button` (0 left, 1 right, 2 middle) at a client point and takes the mouse.
  void Press(HWND window, int button, POINT at);
  /// Follows a pointer move to a client point, `keys` being the buttons held (MK_*): starts the
  /// move past the drag rectangle, moves the window during it, and ends it once the pressed
  /// button is up.
  void Follow(HWND window, WPARAM keys, POINT at);
  /// Ends a press or a move; true when the window was moving.
  bool End();
  /// Returns true while the window follows the pointer.
  bool moving() const { return state_ == State::Moving; }

 private:
  enum class State { Idle, Pressed, Moving };
  State state_ = State::Idle;
  WPARAM button_ = 0;  // the pressed button's MK_ flag
  POINT start_{};      // the press, in screen pixels
  POINT grab_{};       // the press relative to the window's top-left corner
};

}  // namespace win32
