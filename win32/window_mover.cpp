/*
 * Carries a drag of the window through Idle, Pressed and Moving. Press records the screen point
 * and its offset from the window's corner and captures the mouse; Follow moves the window to keep
 * that offset; End returns to Idle.
 */
#include "win32/window_mover.h"

#include <cstdlib>

namespace win32 {

void WindowMover::Press(HWND window, int button, POINT at) {
  static constexpr WPARAM kButtons[] = {MK_LBUTTON, MK_RBUTTON, MK_MBUTTON};
  // Any other button number is ignored and leaves the state as it was.
  if (button < 0 || button > 2) return;
  start_ = at;
  ClientToScreen(window, &start_);
  RECT r{};
  GetWindowRect(window, &r);
  grab_ = {start_.x - r.left, start_.y - r.top};
  button_ = kButtons[button];
  state_ = State::Pressed;
  SetCapture(window);
}

void WindowMover::Follow(HWND window, WPARAM keys, POINT at) {
  if (state_ == State::Idle) return;
  if ((keys & button_) == 0) {
    // the release went elsewhere or came before the move started: nothing may stay glued
    End();
    // The capture is released only while this window holds it.
    if (GetCapture() == window) ReleaseCapture();
    return;
  }
  POINT pointer = at;
  ClientToScreen(window, &pointer);
  if (state_ == State::Pressed) {
    if (std::abs(pointer.x - start_.x) <= GetSystemMetrics(SM_CXDRAG) &&
        std::abs(pointer.y - start_.y) <= GetSystemMetrics(SM_CYDRAG)) {
      return;
    }
    state_ = State::Moving;
  }
  // For a grab of (30, 10) and a pointer at (500, 300), the corner goes to (470, 290).
  SetWindowPos(window, nullptr, pointer.x - grab_.x, pointer.y - grab_.y, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool WindowMover::End() {
  const bool was = state_ == State::Moving;
  state_ = State::Idle;
  return was;
}

}  // namespace win32
