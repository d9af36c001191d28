#pragma once

#include <windows.h>

#include <functional>

#include "window/controller.h"
#include "window/controls.h"
#include "window/shortcuts.h"

namespace win32 {

/// The window's key preview: every key message meant for the main window or any of its controls
/// goes to the window's key route (windowdef::Controller::Key) before the control sees it, and
/// no key itself reaches a control: a key that types a character comes back as WM_CHAR.
class KeyPreview {
 public:
  using OnKey = std::function<windowdef::KeyRoute(const windowdef::KeyEvent&)>;
  using OnShortcut = std::function<void(const windowdef::Shortcut&)>;
  /// A chord of the shortcut table goes to `onShortcut` before anything else sees it, and is
  /// never translated into the character it may carry (Ctrl+M's carriage return).
  explicit KeyPreview(OnKey onKey, OnShortcut onShortcut = {})
      : onKey_(std::move(onKey)), onShortcut_(std::move(onShortcut)) {}

  /// Takes a key message for `main` or one of its children; true when taken.
  bool Preview(HWND main, MSG& msg) const;

 private:
  OnKey onKey_;
  OnShortcut onShortcut_;
};

/// Keeps the control of the main window that has the focus when the window is left, and gives
/// it the focus back when the window is active again or takes the focus itself.
class FocusKeeper {
 public:
  /// The main window was activated (`active`) or left; true when the activation is handled here.
  bool Activated(HWND main, bool active);
  /// Gives the focus back to the control kept; false when there is none.
  bool Restore(HWND main) const;

 private:
  HWND last_ = nullptr;  // the control that had the focus when the window was left
};

/// Moves the focus to the next (or previous) tab stop of the tab order that has a window
/// (`windowOf`), from the one that has the focus; `tabbing` is true while the focus moves.
void TabStep(bool backwards, const std::function<HWND(const windowdef::ControlDef&)>& windowOf, bool& tabbing);

}  // namespace win32
