#include "win32/window_mover.h"

namespace win32 {

void WindowMover::Press(HWND window, int button, POINT at) {
  if (button == 0) {
    // the left button: the system moves the window until the button is released
    ReleaseCapture();
    POINT screen = at;
    ClientToScreen(window, &screen);
    SendMessageW(window, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(screen.x, screen.y));
    return;
  }
  // another button: the window follows the pointer until any button is released
  POINT pointer{};
  GetCursorPos(&pointer);
  RECT r{};
  GetWindowRect(window, &r);
  grab_ = {pointer.x - r.left, pointer.y - r.top};
  following_ = true;
  SetCapture(window);
}

void WindowMover::Follow(HWND window) const {
  if (!following_) return;
  POINT pointer{};
  GetCursorPos(&pointer);
  SetWindowPos(window, nullptr, pointer.x - grab_.x, pointer.y - grab_.y, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace win32
