#pragma once

#include <windows.h>

namespace win32 {

/// Registers one of the program's window classes; true when it is there, also when it was
/// registered before (the classes are registered once a process).
bool RegisterWindowClass(HINSTANCE instance, const wchar_t* name, WNDPROC procedure, LPCWSTR cursor = IDC_ARROW);

/// The window procedure of a class whose windows each belong to one object: the object given
/// as CreateWindowEx's last argument is kept with its window (GWLP_USERDATA) from WM_NCCREATE
/// on and takes every message through `Handler`, WM_NCDESTROY last, after which the window
/// forgets it. Messages before WM_NCCREATE get Windows' own handling.
template <typename Object, LRESULT (Object::*Handler)(HWND, UINT, WPARAM, LPARAM)>
LRESULT CALLBACK ObjectProc(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_NCCREATE) {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA,
                      reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams));
  }
  auto* object = reinterpret_cast<Object*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (object == nullptr) return DefWindowProcW(hwnd, message, w, l);
  if (message == WM_NCDESTROY) SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
  return (object->*Handler)(hwnd, message, w, l);
}

}  // namespace win32
