/*
 * KeyPreview looks at the main window's and its children's key messages before dispatch, and true
 * means the message is used up. It handles, in order, the context-menu keys, shortcuts through
 * onShortcut_, then Escape, Tab and typed characters through onKey_. FocusKeeper remembers the
 * focused child when the window is deactivated and gives the focus back on activation. TabStep
 * moves the focus along TabOrder and sets tabbing during SetFocus, so the key taking the focus can
 * tell that it came by Tab.
 */
#include "win32/key_preview.h"

#include <optional>
#include <span>

#include "win32/key_chord.h"

namespace win32 {

using windowdef::KeyEvent;

namespace {

// The context-menu key and Shift+F10, pressed or released.
bool IsContextMenuKey(const MSG& msg) {
  if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN && msg.message != WM_KEYUP &&
      msg.message != WM_SYSKEYUP) {
    return false;
  }
  // A negative GetKeyState means Shift is down.
  return msg.wParam == VK_APPS || (msg.wParam == VK_F10 && GetKeyState(VK_SHIFT) < 0);
}

}  // namespace

bool KeyPreview::Preview(HWND main, MSG& msg) const {
  if (main == nullptr || (msg.hwnd != main && !IsChild(main, msg.hwnd))) return false;
  // the keys of the context menu open the window's, whichever control has the focus; their
  // release (Shift+F10's would open the system menu) goes nowhere
  if (IsContextMenuKey(msg)) {
    if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
      // An lParam of -1 tells the window the menu was asked for from the keyboard, not at a
      // pointer position.
      SendMessageW(main, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(msg.hwnd), -1);
    }
    return true;
  }
  if (onShortcut_) {
    if (const std::optional<windowdef::Chord> chord = ChordOfMessage(msg.message, msg.wParam, msg.lParam)) {
      if (const windowdef::Shortcut* shortcut = windowdef::FindShortcut(*chord)) {
        onShortcut_(*shortcut);
        return true;
      }
    }
  }
  switch (msg.message) {
    case WM_KEYDOWN: {
      // Keys other than Escape and Tab keep KeyEvent's default key.
      KeyEvent event;
      if (msg.wParam == VK_ESCAPE) {
        event.key = KeyEvent::Key::Escape;
      } else if (msg.wParam == VK_TAB) {
        event.key = GetKeyState(VK_SHIFT) < 0 ? KeyEvent::Key::Backtab : KeyEvent::Key::Tab;
      }
      // the character a key types comes later, as WM_CHAR
      if (onKey_(event) == windowdef::KeyRoute::PassOn) TranslateMessage(&msg);
      return true;
    }
    case WM_KEYUP: return true;
    case WM_CHAR:
      onKey_({KeyEvent::Stroke::Press, KeyEvent::Key::Other, static_cast<char16_t>(msg.wParam)});
      return true;
    default: return false;
  }
}

bool FocusKeeper::Activated(HWND main, bool active) {
  if (!active) {
    // Only a child of the main window is remembered; otherwise the one saved before stays.
    if (const HWND focus = GetFocus(); focus != nullptr && IsChild(main, focus)) last_ = focus;
    return true;
  }
  return Restore(main);
}

bool FocusKeeper::Restore(HWND main) const {
  // The saved window may be gone or no longer a child; false tells the caller nothing was
  // restored.
  if (last_ == nullptr || !IsWindow(last_) || !IsChild(main, last_)) return false;
  ::SetFocus(last_);
  return true;
}

void TabStep(bool backwards, const std::function<HWND(const windowdef::ControlDef&)>& windowOf, bool& tabbing) {
  const std::span<const windowdef::ControlDef* const> order = windowdef::TabOrder();
  const HWND focus = GetFocus();
  const std::size_t n = order.size();
  // at == n means the focus is on none of the order's windows.
  std::size_t at = n;
  for (std::size_t k = 0; k < n; ++k) {
    if (windowOf(*order[k]) == focus) at = k;
  }
  for (std::size_t step = 1; step <= n; ++step) {
    // For n = 5 and at = 3, forward tries 4, 0, 1, 2, 3 and backward tries 2, 1, 0, 4, 3; with no
    // focus, forward starts at 0 and backward at n - 1. The current control comes last, so a lone
    // tab stop keeps the focus.
    const std::size_t k =
        at == n ? (backwards ? n - step : step - 1) : (backwards ? (at + n - step) % n : (at + step) % n);
    const windowdef::ControlDef& def = *order[k];
    if (windowdef::FocusOf(def) != windowdef::Focus::Tab) continue;
    if (HWND next = windowOf(def)) {
      // WM_SETFOCUS is sent during SetFocus, so tabbing is true only while the new focus handles
      // it.
      tabbing = true;
      ::SetFocus(next);
      tabbing = false;
      return;
    }
  }
}

}  // namespace win32
