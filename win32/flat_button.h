#pragma once

#include <windows.h>

#include <functional>

#include "win32/drawn_input.h"
#include "win32/fonts.h"
#include "win32/gdi.h"
#include "win32/picture_set.h"
#include "win32/surface.h"
#include "window/controls.h"
#include "window/shortcuts.h"

namespace win32 {

/// What all the keys of the window share: the picture each is drawn in before it is copied to
/// its window, the fonts, the click route, the tool tip, whether a Tab step moves the focus and
/// the screen readers' objects, and the screen's ratio with its pictures.
struct KeyShared {
  Surface* picture = nullptr;
  FontCache* fonts = nullptr;
  std::function<void(const windowdef::ControlDef&)> onClick;
  HWND toolTip = nullptr;
  bool tabbing = false;
  /// Answers WM_GETOBJECT for a key's window (screen readers), or nothing.
  std::function<LRESULT(const windowdef::ControlDef&, WPARAM, LPARAM)> getObject;
  double ratio = 1.0;
  PictureSet* pictures = nullptr;  // nullptr: the compiled-in pictures
};

/// A key of the window's own class: a flat button drawn by PaintKey, pushed in while the left
/// button holds it, clicked when the button is let go over it; a paper key held down clicks
/// again and again. It takes the focus when clicked and shows the focus rectangle only when the
/// focus came by the Tab key.
class FlatButton {
 public:
  FlatButton(const windowdef::ControlDef& def, KeyShared& shared)
      : def_(def), shared_(shared), press_(def), hasToolTip_(!windowdef::ToolTipOf(def).empty()) {}
  FlatButton(const FlatButton&) = delete;
  FlatButton& operator=(const FlatButton&) = delete;

  /// Registers the keys' window class (once per process).
  static bool RegisterClass(HINSTANCE instance);
  /// Makes the key's window at its place in the parent; false when Windows refuses it.
  bool Create(HWND parent, HINSTANCE instance, int id);
  /// Puts the key's window at its place in device pixels at the shared ratio.
  void Place();

  HWND hwnd() const { return hwnd_.get(); }
  const windowdef::ControlDef& def() const { return def_; }
  /// Handles a message of the key's window.
  LRESULT OnMessage(HWND hwnd, UINT message, WPARAM w, LPARAM l);

 private:
  /// Hands a mouse message on to the window's tool tip when the key is one of its tools.
  void RelayToToolTip(HWND hwnd, UINT message, WPARAM w, LPARAM l) const;
  /// Handles the mouse's messages (the press, moves, the release, the repeat's timer, the mouse
  /// taken away); false for any other message.
  bool OnMouse(HWND hwnd, UINT message, WPARAM w, LPARAM l);
  void OnLeftDown(HWND hwnd);
  void OnSetFocus(HWND hwnd);
  void OnKillFocus(HWND hwnd);
  /// Draws the key as it looks now into a device context.
  void Paint(HWND hwnd, HDC dc) const;
  void Redraw(HWND hwnd) const { InvalidateRect(hwnd, nullptr, FALSE); }

  const windowdef::ControlDef& def_;
  KeyShared& shared_;
  Window hwnd_;
  KeyPress press_;
  bool keyboardFocus_ = false;  // the focus came by the Tab key: the focus rectangle shows
  bool hasToolTip_;             // the window's tool tip has the key as a tool
};

}  // namespace win32
