#pragma once

#include <windows.h>

#include <functional>

#include "win32/drawn_controls.h"
#include "win32/window_mover.h"
#include "window/controls.h"

namespace win32 {

/// The left button's press on a key (FlatButton): the key takes the mouse while the button is
/// down and is drawn pushed in while the pointer is over it; let go over it, it is clicked. A
/// paper key held down clicks again and again on a timer of its own window.
class KeyPress {
 public:
  explicit KeyPress(const windowdef::ControlDef& def) : def_(def) {}

  /// The button went down on the key's window.
  void Down(HWND key);
  /// The pointer moved to a client point (as WM_MOUSEMOVE's `l`); true when the key's look
  /// changed.
  bool Move(HWND key, LPARAM l);
  /// The button came up at a client point; true when that clicks the key.
  bool Up(HWND key, LPARAM l);
  /// The key's timer `timer` ticked; true when that clicks the key again.
  bool Tick(HWND key, UINT_PTR timer);
  /// The key lost the mouse; true when its look changed.
  bool Lost(HWND key);
  /// The key lost the focus: a press lets the mouse go.
  void FocusLost() const;

  /// Drawn pushed in: pressed and the pointer over it.
  bool down() const { return down_; }

 private:
  const windowdef::ControlDef& def_;
  bool pressed_ = false;  // the left button went down on it and is still held
  bool down_ = false;
};

/// The presses on the controls the main window draws itself, found by the drawn controls' hit
/// test: any button on the skin moves the window (WindowMover); a left press on a label takes
/// the mouse and clicks the label when let go over it. Over a control with a pointer of its own
/// the hand shows.
class DrawnInput {
 public:
  DrawnInput(const DrawnControls& drawn, std::function<void(const windowdef::ControlDef&)> onClick)
      : drawn_(drawn), onClick_(std::move(onClick)) {}

  /// Handles a mouse message of the main window (buttons, moves, the mouse taken away); false
  /// for any other message.
  bool OnMouse(HWND window, UINT message, WPARAM w, LPARAM l);
  /// Sets the pointer for WM_SETCURSOR over the window's client area: `hand` over a control
  /// with a pointer of its own, else the arrow. False when the window has no hand yet.
  bool SetPointer(HWND window, HCURSOR hand) const;

 private:
  void Press(HWND window, int button, POINT at);
  void Release(HWND window, int button, POINT at);
  /// Whether the client point (device pixels) lies in a rectangle of window pixels.
  bool Within(const windowdef::Rect& place, POINT at) const;

  const DrawnControls& drawn_;
  std::function<void(const windowdef::ControlDef&)> onClick_;
  WindowMover mover_;
  // a press on a label clicks it on release
  const windowdef::ControlDef* pressedLabel_ = nullptr;
};

}  // namespace win32
