#include "win32/flat_button.h"

#include <commctrl.h>
#include <windowsx.h>

#include <string>

#include "platform/win/utf.h"
#include "win32/drawing.h"
#include "win32/window_class.h"
#include "window/picture_scale.h"

namespace win32 {
namespace {

constexpr wchar_t kKeyClass[] = L"BivorKey";
constexpr UINT_PTR kRepeat = 2;  // a held paper key's timer

}  // namespace

bool FlatButton::RegisterClass(HINSTANCE instance) {
  return RegisterWindowClass(instance, kKeyClass, ObjectProc<FlatButton, &FlatButton::OnMessage>);
}

bool FlatButton::Create(HWND parent, HINSTANCE instance, int id) {
  const windowdef::Rect r = windowdef::DeviceRect(def_.place(), shared_.ratio);
  const std::wstring caption = platform::WideFromUtf8(def_.caption).value_or(L"");
  hwnd_.reset(CreateWindowExW(0, kKeyClass, caption.c_str(), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, r.x, r.y, r.width,
                              r.height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, this));
  return hwnd_.get() != nullptr;
}

void FlatButton::Place() {
  const windowdef::Rect r = windowdef::DeviceRect(def_.place(), shared_.ratio);
  SetWindowPos(hwnd_.get(), nullptr, r.x, r.y, r.width, r.height, SWP_NOZORDER | SWP_NOACTIVATE);
  Redraw(hwnd_.get());
}

bool FlatButton::Inside(HWND hwnd, LPARAM l) const {
  RECT r{};
  GetClientRect(hwnd, &r);
  return PtInRect(&r, POINT{GET_X_LPARAM(l), GET_Y_LPARAM(l)}) != FALSE;
}

void FlatButton::Paint(HWND hwnd, HDC dc) const {
  const windowdef::Bitmap* picture =
      shared_.pictures != nullptr && !def_.picture.empty() ? shared_.pictures->Shown(def_.picture) : nullptr;
  RECT client{};
  GetClientRect(hwnd, &client);
  // the focus mark shows where the Tab key has put the focus
  PaintKey(dc, client, def_, down_, keyboardFocus_ && GetFocus() == hwnd, shared_.fonts.Of(def_.font), *shared_.picture,
           shared_.ratio, picture);
}

LRESULT FlatButton::OnMessage(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
  // every key with a tool tip (its own, or its name and shortcut) hands its mouse on to the tip
  if (shared_.toolTip != nullptr && hasToolTip_ && message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) {
    MSG relayed{hwnd, message, w, l, 0, {}};
    SendMessageW(shared_.toolTip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
  }
  switch (message) {
    case WM_GETOBJECT:
      if (shared_.getObject) {
        if (const LRESULT object = shared_.getObject(def_, w, l)) return object;
      }
      return DefWindowProcW(hwnd, message, w, l);
    case WM_PAINT: {
      const PaintDc paint(hwnd);
      Paint(hwnd, paint.get());
      return 0;
    }
    case WM_PRINTCLIENT:
      // the key as it looks now, drawn into a device context of the caller's
      Paint(hwnd, reinterpret_cast<HDC>(w));
      return 0;
    case WM_ERASEBKGND: return 1;
    case WM_LBUTTONDOWN:
      // a tab stop takes the focus when clicked (a key that is none is given it by the program
      // alone: the focus stays on the hidden key it is parked on, unannounced), and a key is
      // drawn pushed in while held
      if (windowdef::FocusOf(def_) != windowdef::Focus::Program) ::SetFocus(hwnd);
      pressed_ = true;
      down_ = true;
      SetCapture(hwnd);
      Redraw(hwnd);
      // a paper key held down clicks again and again, and once more when let go over it
      if (def_.extras.autoRepeat) SetTimer(hwnd, kRepeat, windowdef::kAutoRepeatDelayMs, nullptr);
      return 0;
    case WM_TIMER:
      if (w != kRepeat) return 0;
      if (!pressed_) {
        KillTimer(hwnd, kRepeat);
        return 0;
      }
      SetTimer(hwnd, kRepeat, windowdef::kAutoRepeatIntervalMs, nullptr);
      if (down_) shared_.onClick(def_);
      return 0;
    case WM_MOUSEMOVE:
      if (pressed_) {
        const bool inside = Inside(hwnd, l);
        if (inside != down_) {
          down_ = inside;
          Redraw(hwnd);
        }
      }
      return 0;
    case WM_LBUTTONUP: {
      if (!pressed_) return 0;
      const bool inside = Inside(hwnd, l);
      pressed_ = false;
      down_ = false;
      KillTimer(hwnd, kRepeat);
      ReleaseCapture();
      Redraw(hwnd);
      if (inside) shared_.onClick(def_);
      return 0;
    }
    case WM_CAPTURECHANGED:
      KillTimer(hwnd, kRepeat);
      if (pressed_ || down_) {
        pressed_ = false;
        down_ = false;
        Redraw(hwnd);
      }
      return 0;
    case WM_SETFOCUS:
      // the focus rectangle shows only when the focus came by the Tab key
      keyboardFocus_ = shared_.tabbing;
      if (keyboardFocus_) Redraw(hwnd);
      return 0;
    case WM_KILLFOCUS:
      if (keyboardFocus_) Redraw(hwnd);
      keyboardFocus_ = false;
      if (pressed_) ReleaseCapture();
      return 0;
    default: return DefWindowProcW(hwnd, message, w, l);
  }
}

}  // namespace win32
