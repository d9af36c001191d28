/*
 * Paints the tape's lines into an off-screen Surface and copies the damaged area of it to the
 * paper's child window on each WM_PAINT. Sync takes in the tape, works out where the strip stands
 * and then moves, hides or shows the window to match. SetScale changes the ratio of device to
 * window pixels and the font, which MeasureSymbolCell and every coordinate conversion then use.
 * Layout runs in window pixels and is rounded to device pixels, measured from the strip's own
 * device rectangle. Mouse presses, focus and wheel turns go out through the two callbacks given at
 * construction.
 */
#include "win32/tape_view.h"

#include <windowsx.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string_view>
#include <utility>

#include "platform/win/utf.h"
#include "tape/tape.h"
#include "win32/smooth_text.h"
#include "win32/window_class.h"
#include "window/moving_parts.h"
#include "window/paper.h"
#include "window/picture_scale.h"
#include "window/paper_line.h"

namespace win32 {
namespace {

constexpr wchar_t kClassName[] = L"BivorPaper";
constexpr int kLinePixels = windowdef::kPaperLinePixels;

// Width in device pixels of the text in the font selected into dc; a failed call leaves size at
// zero, so the width is 0.
int TextWidth(HDC dc, const std::wstring& text) {
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  return size.cx;
}

// Text that does not convert from UTF-8 becomes empty, so it measures zero and draws nothing.
std::wstring Wide(std::string_view utf8) { return platform::WideFromUtf8(utf8).value_or(L""); }

}  // namespace

// The first surface is sized for ratio 1; SetScale replaces it once the scaled size differs.
TapeView::TapeView(std::function<void(const windowdef::ControlDef&)> onClick, std::function<void()> onGotFocus)
    : onClick_(std::move(onClick)),
      onGotFocus_(std::move(onGotFocus)),
      surface_(std::make_unique<Surface>(windowdef::PaperColumn().width, windowdef::kClientHeight)) {}

bool TapeView::RegisterClass(HINSTANCE instance) {
  // ObjectProc hands each message to OnMessage of the TapeView passed as CreateWindowExW's last
  // argument below.
  return RegisterWindowClass(instance, kClassName, ObjectProc<TapeView, &TapeView::OnMessage>, IDC_IBEAM);
}

bool TapeView::Create(HWND parent, HINSTANCE instance, const windowdef::ControlDef& def, HFONT font) {
  font_ = font;
  const windowdef::Rect r = windowdef::DeviceRect(def.place(), ratio_);
  // The first place is def's rectangle at the current ratio; Sync later moves the window onto the
  // strip.
  hwnd_.reset(CreateWindowExW(0, kClassName, L"", WS_CHILD | WS_CLIPSIBLINGS, r.x, r.y, r.width, r.height, parent,
                              nullptr, instance, this));
  // On failure placed_ and the symbol cell keep their earlier values.
  if (hwnd_.get() == nullptr) return false;
  placed_ = r;
  MeasureSymbolCell();
  return true;
}

void TapeView::SetScale(double ratio, HFONT font) {
  ratio_ = ratio;
  font_ = font;
  // The surface is remade only when the scaled column width or client height changes, so resizing
  // twice to the same ratio keeps one surface.
  const int width = windowdef::DeviceRect(windowdef::PaperColumn(), ratio).width;
  const int height = windowdef::DeviceClientSize(ratio).y;
  if (surface_->width() != width || surface_->height() != height) surface_ = std::make_unique<Surface>(width, height);
  // Clearing placed_ makes the next Sync place the window again at the new ratio, even where the
  // strip itself did not move.
  placed_ = {};
  MeasureSymbolCell();
}

void TapeView::MeasureSymbolCell() {
  // the cell is laid out in window pixels, as the whole line is
  const Selected selected(surface_->dc(), font_);
  SIZE m{};
  GetTextExtentPoint32W(surface_->dc(), L"M", 1, &m);
  // The cell is the width of an "M" brought back to window pixels: for an M 18 device pixels wide
  // at ratio 1.5, lround(18 / 1.5) gives 12.
  symbolCell_ = static_cast<int>(std::lround(m.cx / ratio_));
}

LRESULT TapeView::OnMessage(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
  // until CreateWindowEx returns, the window is not yet the paper's
  if (hwnd != hwnd_.get()) return DefWindowProcW(hwnd, message, w, l);
  switch (message) {
    case WM_PAINT: Paint(); return 0;
    // Returning 1 tells Windows the background is handled; Paint covers the damaged area from the
    // surface instead.
    case WM_ERASEBKGND: return 1;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      // the press gives the paper the focus (which it passes on at once) and moves nothing
      SetFocus(hwnd_.get());
      return 0;
    case WM_SETFOCUS: onGotFocus_(); return 0;
    // The delta is signed, so a turn towards the user arrives as a negative number.
    case WM_MOUSEWHEEL: Wheel(GET_WHEEL_DELTA_WPARAM(w)); return 0;
    default: return DefWindowProcW(hwnd_.get(), message, w, l);
  }
}

// Before the first Sync there is no tape, and every line is empty.
std::string TapeView::line(std::size_t k) const {
  if (tape_ == nullptr) return {};
  return std::string(lines_.Line(tape_->Text(), k));
}

void TapeView::Sync(const tape::Tape& tape) {
  // Only the address is kept: the tape must stay alive for as long as Draw or line may read its
  // text through tape_.
  tape_ = &tape;
  // The cut count goes along so that lines_ can start over after a cut.
  lines_.Take(tape.Text(), tape.CutCount());
  place_ = windowdef::PlacePaper(tape.paper().geometry());
  // the window covers only the part of the strip inside the main window
  if (place_.strip.empty()) {
    // placed_ is left alone here, so when the strip comes back the window is moved only if its
    // rectangle differs from where it last stood.
    ShowWindow(hwnd_.get(), SW_HIDE);
    return;
  }
  const windowdef::Rect inside = windowdef::DeviceRect(place_.strip, ratio_);
  if (inside != placed_) {
    // SWP_NOCOPYBITS drops the old picture, which the InvalidateRect below repaints anyway.
    SetWindowPos(hwnd_.get(), nullptr, inside.x, inside.y, inside.width, inside.height,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
    placed_ = inside;
  }
  // SW_SHOWNA shows the window without activating it, so the focus stays where it was.
  if (!IsWindowVisible(hwnd_.get())) ShowWindow(hwnd_.get(), SW_SHOWNA);
  // FALSE asks for no erase; the whole client area is repainted from the surface.
  InvalidateRect(hwnd_.get(), nullptr, FALSE);
}

void TapeView::Wheel(int turned) {
  // the wheel rolls the paper as the arrow buttons do, through the same click route
  const windowdef::WheelNotches::Clicks clicks = wheel_.Turn(turned);
  // A turn that makes no whole click gives a count of 0, and then nothing runs and the arrow is
  // never read.
  for (int i = 0; i < clicks.count; ++i) onClick_(*clicks.arrow);
}

std::pair<int, int> TapeView::LineRows(std::size_t k) const {
  // each edge on the device pixel nearest to it in the whole window, as every control's
  const std::int64_t top = place_.top + static_cast<std::int64_t>(k) * kLinePixels;
  const auto row = [this](std::int64_t y) { return static_cast<int>(std::llround(static_cast<double>(y) * ratio_)); };
  const int stripTop = windowdef::DeviceRect(place_.strip, ratio_).y;
  // Each edge is rounded from its own position rather than top plus a scaled height, so
  // neighbouring lines share an edge with no gap or overlap; at ratio 1.25 a y of 10 gives
  // llround(12.5) = 13.
  return {row(top) - stripTop, row(top + kLinePixels) - stripTop};
}

void TapeView::DrawLine(HDC dc, std::string_view utf8, std::size_t k, int width) {
  // An empty line has nothing to lay out or draw.
  if (utf8.empty()) return;
  // laid out in window pixels, the text measured in device pixels
  const windowdef::LineLayout layout = windowdef::LayOutLine(
      utf8, width, symbolCell_,
      [this, dc](std::string_view part) { return static_cast<double>(TextWidth(dc, Wide(part))) / ratio_; });
  const int stripLeft = windowdef::DeviceRect(place_.strip, ratio_).x;
  // The strip's x is added before rounding, as in LineRows, and then the window's own left edge is
  // taken off.
  const auto column = [this, stripLeft](double x) {
    return static_cast<int>(std::lround((place_.strip.x + x) * ratio_)) - stripLeft;
  };
  const auto [top, bottom] = LineRows(k);
  SetTextColor(dc, Rgb(layout.ink));
  constexpr UINT kFlags = DT_SINGLELINE | DT_VCENTER;
  if (!layout.symbol.empty()) {
    // The symbol is centred in its cell, whose edges are rounded the same way as the amount's.
    const RECT cell{column(layout.symbolLeft), top, column(layout.symbolLeft + layout.symbolWidth), bottom};
    DrawSmoothText(dc, Wide(layout.symbol), cell, kFlags | DT_CENTER);
  }
  // a condensed amount is set at its own width, then narrowed to its room
  const RECT r{0, top, column(layout.amountRight), bottom};
  DrawSmoothText(dc, Wide(layout.amount), r, kFlags | DT_RIGHT, layout.scale);
}

void TapeView::Paint() {
  const PaintDc paint(hwnd_.get());
  // Draw builds the whole picture on each paint; only the damaged area is then copied.
  const Surface& drawn = Draw();
  const RECT& area = paint.area();
  BitBlt(paint.get(), area.left, area.top, area.right - area.left, area.bottom - area.top, drawn.dc(), area.left,
         area.top, SRCCOPY);
}

const Surface& TapeView::Draw() {
  RECT client{};
  GetClientRect(hwnd_.get(), &client);
  Surface& surface = *surface_;
  // Clipped to both sizes, so a client larger than the surface never fills past it.
  const int width = std::min<int>(client.right, surface.width());
  const int height = std::min<int>(client.bottom, surface.height());
  surface.Fill({0, 0, width, height}, windowdef::kPaperColour);
  const HDC dc = surface.dc();
  if (tape_ != nullptr) {
    const Selected selected(dc, font_);
    SetBkMode(dc, TRANSPARENT);
    const std::string& text = tape_->Text();
    // Only the lines that meet the window's height are drawn.
    const windowdef::LineSpan span = place_.LinesMeeting(0, place_.strip.height, lines_.count());
    for (std::size_t k = span.first; k < span.end; ++k) DrawLine(dc, lines_.Line(text, k), k, place_.strip.width);
  }
  // GdiFlush finishes GDI's batched drawing before the surface is read by BitBlt or by a caller of
  // Draw.
  GdiFlush();
  return surface;
}

}  // namespace win32
