/*
 * KeyPress follows one left-button press on a key window. Down takes the mouse and may start the
 * repeat timer. Move flips down_ as the pointer crosses the key's client edge, Tick re-arms the
 * timer, and Up or Lost end the press; Move, Up and Tick return false until Down has run.
 * DrawnInput hit-tests each press of the main window through DrawnControls. Presses on the skin go
 * to WindowMover, and a left press on a label is held with the mouse captured until release, when
 * onClick_ runs if the pointer is still over the label.
 */
#include "win32/drawn_input.h"

#include <windowsx.h>

#include <utility>

#include "window/picture_scale.h"

namespace win32 {
namespace {

// Tick ignores any other timer id of the key's window.
constexpr UINT_PTR kRepeat = 2;  // a held paper key's timer

// The coordinates are signed, so a captured pointer left of or above the key counts as outside;
// PtInRect leaves out the right and bottom edges, so x = 40 is outside a key 40 pixels wide.
bool Inside(HWND hwnd, LPARAM l) {
  RECT r{};
  GetClientRect(hwnd, &r);
  return PtInRect(&r, POINT{GET_X_LPARAM(l), GET_Y_LPARAM(l)}) != FALSE;
}

}  // namespace

void KeyPress::Down(HWND key) {
  pressed_ = true;
  down_ = true;
  SetCapture(key);
  // a paper key held down clicks again and again, and once more when let go over it
  if (def_.extras.autoRepeat) SetTimer(key, kRepeat, windowdef::kAutoRepeatDelayMs, nullptr);
}

bool KeyPress::Move(HWND key, LPARAM l) {
  if (!pressed_) return false;
  const bool inside = Inside(key, l);
  // The look changes only when the pointer enters or leaves the key, so moves within it cause no
  // redraw.
  if (inside == down_) return false;
  down_ = inside;
  return true;
}

bool KeyPress::Up(HWND key, LPARAM l) {
  if (!pressed_) return false;
  const bool inside = Inside(key, l);
  // Both flags are cleared before ReleaseCapture, whose WM_CAPTURECHANGED reaches Lost; Lost then
  // sees no press and asks for no second redraw.
  pressed_ = false;
  down_ = false;
  KillTimer(key, kRepeat);
  ReleaseCapture();
  return inside;
}

bool KeyPress::Tick(HWND key, UINT_PTR timer) {
  if (timer != kRepeat) return false;
  // A timer still running after the press has ended is stopped.
  if (!pressed_) {
    KillTimer(key, kRepeat);
    return false;
  }
  // The first tick comes after the delay, and each tick re-arms at the interval. A tick while the
  // pointer is off the key keeps the timer but does not click.
  SetTimer(key, kRepeat, windowdef::kAutoRepeatIntervalMs, nullptr);
  return down_;
}

bool KeyPress::Lost(HWND key) {
  KillTimer(key, kRepeat);
  // True only when a press was cut off, so the key is drawn raised again.
  if (!pressed_ && !down_) return false;
  pressed_ = false;
  down_ = false;
  return true;
}

void KeyPress::FocusLost() const {
  // The mouse is let go only while a press holds it; the WM_CAPTURECHANGED that follows ends the
  // press through Lost.
  if (pressed_) ReleaseCapture();
}

bool DrawnInput::OnMouse(HWND window, UINT message, WPARAM w, LPARAM l) {
  const POINT at{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
  switch (message) {
    // Buttons are numbered 0 for left, 1 for right and 2 for middle.
    case WM_LBUTTONDOWN: Press(window, 0, at); return true;
    case WM_RBUTTONDOWN: Press(window, 1, at); return true;
    case WM_MBUTTONDOWN: Press(window, 2, at); return true;
    case WM_LBUTTONUP: Release(window, 0, at); return true;
    case WM_RBUTTONUP: Release(window, 1, at); return true;
    case WM_MBUTTONUP: Release(window, 2, at); return true;
    case WM_MOUSEMOVE: mover_.Follow(window, w, at); return true;
    case WM_CAPTURECHANGED:
      // Losing the mouse ends any drag and drops a pending label press, so a later release clicks
      // nothing.
      mover_.End();
      pressedLabel_ = nullptr;
      return true;
    default: return false;
  }
}

bool DrawnInput::SetPointer(HWND window, HCURSOR hand) const {
  if (hand == nullptr) return false;
  POINT pointer{};
  GetCursorPos(&pointer);
  ScreenToClient(window, &pointer);
  const windowdef::ControlDef* hit = drawn_.HitTest(pointer);
  // The hand shows only where the control that is hit has a pointer picture of its own.
  SetCursor(hit != nullptr && !hit->extras.cursor.picture.empty() ? hand : LoadCursorW(nullptr, IDC_ARROW));
  return true;
}

void DrawnInput::Press(HWND window, int button, POINT at) {
  const windowdef::ControlDef* hit = drawn_.HitTest(at);
  if (hit == nullptr) return;
  if (hit->id == windowdef::ControlId::Image1) {
    mover_.Press(window, button, at);
    return;
  }
  // every press on a label stays with it; a left click calls its handler on release
  if (button == 0 && hit->kind == windowdef::ControlKind::Label) {
    pressedLabel_ = hit;
    SetCapture(window);
  }
}

void DrawnInput::Release(HWND window, int button, POINT at) {
  // a release always ends a drag, whatever button is still held
  const windowdef::ControlDef* label = std::exchange(pressedLabel_, nullptr);
  const bool wasFollowing = mover_.End();
  if (GetCapture() == window) ReleaseCapture();
  if (wasFollowing) return;
  // A label is clicked only when no drag was under way, the left button came up, and the point
  // lies in the label's place as it stands now.
  if (label != nullptr && button == 0 && Within(drawn_.PlaceOf(*label), at)) onClick_(*label);
}

bool DrawnInput::Within(const windowdef::Rect& place, POINT at) const {
  // Points left of or above the client area are rejected at once.
  return at.x >= 0 && at.y >= 0 && place.contains(windowdef::WindowPoint({at.x, at.y}, drawn_.ratio()));
}

}  // namespace win32
