#include "win32/tape_view.h"

#include <windowsx.h>

#include <algorithm>
#include <string_view>
#include <utility>

#include "platform/win/utf.h"
#include "tape/tape.h"
#include "win32/smooth_text.h"
#include "win32/window_class.h"
#include "window/moving_parts.h"
#include "window/paper_line.h"

namespace win32 {
namespace {

constexpr wchar_t kClassName[] = L"BivorPaper";
constexpr int kLinePixels = windowdef::kPaperLinePixels;

int TextWidth(HDC dc, const std::wstring& text) {
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  return size.cx;
}

std::wstring Wide(std::string_view utf8) { return platform::WideFromUtf8(utf8).value_or(L""); }

}  // namespace

TapeView::TapeView(std::function<void(const windowdef::ControlDef&)> onClick, std::function<void()> onGotFocus)
    : onClick_(std::move(onClick)),
      onGotFocus_(std::move(onGotFocus)),
      surface_(windowdef::PaperColumn().width, windowdef::kClientHeight) {}

bool TapeView::RegisterClass(HINSTANCE instance) {
  return RegisterWindowClass(instance, kClassName, ObjectProc<TapeView, &TapeView::OnMessage>, IDC_IBEAM);
}

bool TapeView::Create(HWND parent, HINSTANCE instance, const windowdef::ControlDef& def, HFONT font) {
  font_ = font;
  const windowdef::Rect r = def.place();
  hwnd_.reset(CreateWindowExW(0, kClassName, L"", WS_CHILD | WS_CLIPSIBLINGS, r.x, r.y, r.width, r.height, parent,
                              nullptr, instance, this));
  if (hwnd_.get() == nullptr) return false;
  placed_ = r;
  const Selected selected(surface_.dc(), font_);
  SIZE m{};
  GetTextExtentPoint32W(surface_.dc(), L"M", 1, &m);
  symbolCell_ = m.cx;
  return true;
}

LRESULT TapeView::OnMessage(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
  // until CreateWindowEx returns, the window is not yet the paper's
  if (hwnd != hwnd_.get()) return DefWindowProcW(hwnd, message, w, l);
  switch (message) {
    case WM_PAINT: Paint(); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      // the press gives the paper the focus (which it passes on at once) and moves nothing
      SetFocus(hwnd_.get());
      return 0;
    case WM_SETFOCUS: onGotFocus_(); return 0;
    case WM_MOUSEWHEEL: Wheel(GET_WHEEL_DELTA_WPARAM(w)); return 0;
    default: return DefWindowProcW(hwnd_.get(), message, w, l);
  }
}

std::string TapeView::line(std::size_t k) const {
  if (tape_ == nullptr) return {};
  return std::string(lines_.Line(tape_->Text(), k));
}

void TapeView::Sync(const tape::Tape& tape) {
  tape_ = &tape;
  lines_.Take(tape.Text(), tape.CutCount());
  place_ = windowdef::PlacePaper(tape.paper().geometry());
  // the window covers only the part of the strip inside the main window
  const windowdef::Rect& inside = place_.strip;
  if (inside.empty()) {
    ShowWindow(hwnd_.get(), SW_HIDE);
    return;
  }
  if (inside != placed_) {
    SetWindowPos(hwnd_.get(), nullptr, inside.x, inside.y, inside.width, inside.height,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
    placed_ = inside;
  }
  if (!IsWindowVisible(hwnd_.get())) ShowWindow(hwnd_.get(), SW_SHOWNA);
  InvalidateRect(hwnd_.get(), nullptr, FALSE);
}

void TapeView::Wheel(int turned) {
  // the wheel rolls the paper as the arrow buttons do, through the same click route
  const windowdef::WheelNotches::Clicks clicks = wheel_.Turn(turned);
  for (int i = 0; i < clicks.count; ++i) onClick_(*clicks.arrow);
}

void TapeView::DrawLine(HDC dc, std::string_view utf8, int y, int width) {
  if (utf8.empty()) return;
  const windowdef::LineLayout layout = windowdef::LayOutLine(
      utf8, width, symbolCell_, [dc](std::string_view part) { return static_cast<double>(TextWidth(dc, Wide(part))); });
  SetTextColor(dc, Rgb(layout.ink));
  constexpr UINT kFlags = DT_SINGLELINE | DT_VCENTER;
  if (!layout.symbol.empty()) {
    const RECT cell{layout.symbolLeft, y, layout.symbolLeft + layout.symbolWidth, y + kLinePixels};
    DrawSmoothText(dc, Wide(layout.symbol), cell, kFlags | DT_CENTER);
  }
  // a condensed amount is set at its own width, then narrowed to its room
  const RECT r{0, y, layout.amountRight, y + kLinePixels};
  DrawSmoothText(dc, Wide(layout.amount), r, kFlags | DT_RIGHT, layout.scale);
}

void TapeView::Paint() {
  const PaintDc paint(hwnd_.get());
  const Surface& drawn = Draw();
  const RECT& area = paint.area();
  BitBlt(paint.get(), area.left, area.top, area.right - area.left, area.bottom - area.top, drawn.dc(), area.left,
         area.top, SRCCOPY);
}

const Surface& TapeView::Draw() {
  RECT client{};
  GetClientRect(hwnd_.get(), &client);
  const int width = client.right;
  const int height = std::min<int>(client.bottom, surface_.height());
  surface_.Fill({0, 0, width, height}, windowdef::kPaperColour);
  const HDC dc = surface_.dc();
  if (tape_ != nullptr) {
    const Selected selected(dc, font_);
    SetBkMode(dc, TRANSPARENT);
    const std::string& text = tape_->Text();
    const windowdef::LineSpan span = place_.LinesMeeting(0, height, lines_.count());
    for (std::size_t k = span.first; k < span.end; ++k) {
      DrawLine(dc, lines_.Line(text, k), static_cast<int>(place_.LineTop(k)), width);
    }
  }
  GdiFlush();
  return surface_;
}

}  // namespace win32
