#pragma once

#include <windows.h>

namespace win32 {

/// Moves the frameless main window by its skin: a press of the left button hands the move to
/// the system until the button is released; a press of another button has the window follow
/// the pointer until any button is released.
class WindowMover {
 public:
  /// Starts a move of `window` for a press of `button` (0 left, 1 right, 2 middle) at a client
  /// point.
  void Press(HWND window, int button, POINT at);
  /// Moves the window to the pointer while it follows it.
  void Follow(HWND window) const;
  /// Ends a move the window makes itself; true when there was one.
  bool End() {
    const bool was = following_;
    following_ = false;
    return was;
  }

 private:
  bool following_ = false;
  POINT grab_{};  // the pointer relative to the window's top-left corner
};

}  // namespace win32
