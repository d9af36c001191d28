#include "win32/flat_button.h"

#include <commctrl.h>

#include <string>

#include "platform/win/utf.h"
#include "win32/drawing.h"
#include "win32/window_class.h"
#include "window/picture_scale.h"

namespace win32 {
namespace {

constexpr wchar_t kKeyClass[] = L"BivorKey";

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

void FlatButton::Paint(HWND hwnd, HDC dc) const {
  const windowdef::Bitmap* picture =
      shared_.pictures != nullptr && !def_.picture.empty() ? shared_.pictures->Shown(def_.picture) : nullptr;
  RECT client{};
  GetClientRect(hwnd, &client);
  // the focus mark shows where the Tab key has put the focus
  PaintKey(dc, client, def_, press_.down(), keyboardFocus_ && GetFocus() == hwnd, shared_.fonts->Of(def_.font),
           *shared_.picture, shared_.ratio, picture);
}

LRESULT FlatButton::OnMessage(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
  RelayToToolTip(hwnd, message, w, l);
  if (OnMouse(hwnd, message, w, l)) return 0;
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
    case WM_SETFOCUS: OnSetFocus(hwnd); return 0;
    case WM_KILLFOCUS: OnKillFocus(hwnd); return 0;
    default: return DefWindowProcW(hwnd, message, w, l);
  }
}

void FlatButton::RelayToToolTip(HWND hwnd, UINT message, WPARAM w, LPARAM l) const {
  // every key with a tool tip (its own, or its name and shortcut) hands its mouse on to the tip
  if (shared_.toolTip != nullptr && hasToolTip_ && message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) {
    MSG relayed{hwnd, message, w, l, 0, {}};
    SendMessageW(shared_.toolTip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
  }
}

bool FlatButton::OnMouse(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_LBUTTONDOWN: OnLeftDown(hwnd); return true;
    case WM_TIMER:
      if (press_.Tick(hwnd, w)) shared_.onClick(def_);
      return true;
    case WM_MOUSEMOVE:
      if (press_.Move(hwnd, l)) Redraw(hwnd);
      return true;
    case WM_LBUTTONUP: {
      const bool click = press_.Up(hwnd, l);
      Redraw(hwnd);
      if (click) shared_.onClick(def_);
      return true;
    }
    case WM_CAPTURECHANGED:
      if (press_.Lost(hwnd)) Redraw(hwnd);
      return true;
    default: return false;
  }
}

void FlatButton::OnLeftDown(HWND hwnd) {
  // a tab stop takes the focus when clicked (a key that is none is given it by the program
  // alone: the focus stays on the hidden key it is parked on, unannounced), and a key is
  // drawn pushed in while held
  if (windowdef::FocusOf(def_) != windowdef::Focus::Program) ::SetFocus(hwnd);
  press_.Down(hwnd);
  Redraw(hwnd);
}

void FlatButton::OnSetFocus(HWND hwnd) {
  // the focus rectangle shows only when the focus came by the Tab key
  keyboardFocus_ = shared_.tabbing;
  if (keyboardFocus_) Redraw(hwnd);
}

void FlatButton::OnKillFocus(HWND hwnd) {
  if (keyboardFocus_) Redraw(hwnd);
  keyboardFocus_ = false;
  press_.FocusLost();
}

}  // namespace win32
