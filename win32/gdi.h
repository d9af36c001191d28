#pragma once

#include <windows.h>

#include <cstdint>
#include <utility>

#include "platform/win/handles.h"

namespace win32 {

/// A GDI object (a bitmap, font, brush or region), deleted when it goes.
template <typename H>
struct GdiObject {
  using Handle = H;
  static bool Empty(H h) { return h == nullptr; }
  static bool Free(H h) { return DeleteObject(h) != FALSE; }
};
using BitmapHandle = platform::Owned<GdiObject<HBITMAP>>;
using Font = platform::Owned<GdiObject<HFONT>>;
using Brush = platform::Owned<GdiObject<HBRUSH>>;
using Region = platform::Owned<GdiObject<HRGN>>;

/// A window, destroyed when it goes unless Windows destroyed it already (a child goes with its
/// parent); release() forgets one that Windows is destroying.
struct WindowHandle {
  using Handle = HWND;
  static bool Empty(HWND h) { return h == nullptr; }
  static bool Free(HWND h) { return !IsWindow(h) || DestroyWindow(h) != FALSE; }
};
using Window = platform::Owned<WindowHandle>;

/// An icon or a cursor made from pixels (CreateIconIndirect).
struct IconHandle {
  using Handle = HICON;
  static bool Empty(HICON h) { return h == nullptr; }
  static bool Free(HICON h) { return DestroyIcon(h) != FALSE; }
};
using Icon = platform::Owned<IconHandle>;

/// A window's paint session: BeginPaint on construction, EndPaint when it goes.
class PaintDc {
 public:
  explicit PaintDc(HWND hwnd) : hwnd_(hwnd) { dc_ = BeginPaint(hwnd_, &ps_); }
  ~PaintDc() { EndPaint(hwnd_, &ps_); }
  PaintDc(const PaintDc&) = delete;
  PaintDc& operator=(const PaintDc&) = delete;

  HDC get() const { return dc_; }
  const RECT& area() const { return ps_.rcPaint; }

 private:
  HWND hwnd_;
  PAINTSTRUCT ps_{};
  HDC dc_ = nullptr;
};

/// The screen's device context (GetDC(nullptr)), released when it goes.
struct ScreenDcHandle {
  using Handle = HDC;
  static bool Empty(HDC h) { return h == nullptr; }
  static bool Free(HDC h) { return ReleaseDC(nullptr, h) != 0; }
};
using ScreenDc = platform::Owned<ScreenDcHandle>;

/// A memory device context (CreateCompatibleDC), deleted when it goes.
struct MemoryDcHandle {
  using Handle = HDC;
  static bool Empty(HDC h) { return h == nullptr; }
  static bool Free(HDC h) { return DeleteDC(h) != FALSE; }
};
using MemoryDc = platform::Owned<MemoryDcHandle>;

/// Selects an object into a device context and selects the previous one back when it goes.
class Selected {
 public:
  Selected(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
  ~Selected() {
    if (previous_ != nullptr && previous_ != HGDI_ERROR) SelectObject(dc_, previous_);
  }
  Selected(const Selected&) = delete;
  Selected& operator=(const Selected&) = delete;

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

/// Converts 0xRRGGBB to a COLORREF.
constexpr COLORREF Rgb(std::uint32_t rgb) { return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

}  // namespace win32
