#include "win32/paper.h"

#include <windowsx.h>

#include <algorithm>
#include <string_view>

#include "platform/win/utf.h"
#include "tape/tape.h"
#include "win32/calculator_window.h"
#include "window/moving_parts.h"

namespace win32 {
namespace {

constexpr wchar_t kClassName[] = L"BivorPaper";
constexpr int kRightMargin = 3;
constexpr int kSymbolGap = 2;

int TextWidth(HDC dc, const std::wstring& text) {
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  return size.cx;
}

}  // namespace

Paper::Paper(CalculatorWindow& owner)
    : owner_(owner), surface_(windowdef::PaperColumn().width, windowdef::kClientHeight) {}

bool Paper::RegisterClass(HINSTANCE instance) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = PaperProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, IDC_IBEAM);
  wc.lpszClassName = kClassName;
  return RegisterClassExW(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

bool Paper::Create(HWND parent, HINSTANCE instance, const windowdef::ControlDef& def, HFONT font) {
  font_ = font;
  column_ = windowdef::PaperColumn();
  const windowdef::Rect r = def.place();
  hwnd_.reset(CreateWindowExW(0, kClassName, L"", WS_CHILD | WS_CLIPSIBLINGS, r.x, r.y, r.width,
                              r.height, parent, nullptr, instance, this));
  if (hwnd_.get() == nullptr) return false;
  placed_ = r;
  const Selected selected(surface_.dc(), font_);
  SIZE m{};
  GetTextExtentPoint32W(surface_.dc(), L"M", 1, &m);
  symbolCell_ = m.cx;
  return true;
}

LRESULT CALLBACK Paper::PaperProc(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_NCCREATE) {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA,
                      reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams));
  }
  auto* paper = reinterpret_cast<Paper*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (paper == nullptr || paper->hwnd_.get() != hwnd) return DefWindowProcW(hwnd, message, w, l);
  return paper->OnMessage(message, w, l);
}

LRESULT Paper::OnMessage(UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      // the press gives the paper the focus (which it passes on at once) and moves nothing
      SetFocus(hwnd_.get());
      return 0;
    case WM_SETFOCUS:
      owner_.Text1_GotFocus();
      return 0;
    case WM_MOUSEWHEEL:
      Wheel(GET_WHEEL_DELTA_WPARAM(w));
      return 0;
    default:
      return DefWindowProcW(hwnd_.get(), message, w, l);
  }
}

bool Paper::TakeNewText(const std::string& text, std::uint64_t cuts) {
  bool restarted = false;
  if (cuts != cuts_ || text.size() < seen_) {
    std::vector<std::size_t>{0}.swap(starts_);
    seen_ = 0;
    cuts_ = cuts;
    restarted = true;
  }
  // the tape text is CR LF before every line: each one found starts a line
  for (std::size_t at = text.find("\r\n", seen_); at != std::string::npos; at = text.find("\r\n", at + 2)) {
    starts_.push_back(at + 2);
  }
  seen_ = text.size();
  return restarted;
}

std::string Paper::line(std::size_t k) const {
  if (tape_ == nullptr || k >= starts_.size()) return {};
  const std::string& text = tape_->Text();
  const std::size_t begin = starts_[k];
  const std::size_t end = k + 1 < starts_.size() ? starts_[k + 1] - 2 : text.size();
  return text.substr(begin, end - begin);
}

void Paper::Sync(const tape::Tape& tape) {
  tape_ = &tape;
  TakeNewText(tape.Text(), tape.CutCount());
  const windowdef::PaperEdges edges = windowdef::PaperEdgesAt(tape.paper().geometry());
  paperTop_ = edges.top;
  paperBottom_ = edges.bottom;
  // the window covers only the part of the strip inside the main window
  const std::int64_t top = std::max<std::int64_t>(paperTop_, 0);
  const std::int64_t bottom = std::min<std::int64_t>(paperBottom_, windowdef::kClientHeight);
  if (bottom <= top) {
    ShowWindow(hwnd_.get(), SW_HIDE);
    return;
  }
  const windowdef::Rect inside{column_.x, static_cast<int>(top), column_.width, static_cast<int>(bottom - top)};
  if (inside != placed_) {
    SetWindowPos(hwnd_.get(), nullptr, inside.x, inside.y, inside.width, inside.height,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
    placed_ = inside;
  }
  if (!IsWindowVisible(hwnd_.get())) ShowWindow(hwnd_.get(), SW_SHOWNA);
  InvalidateRect(hwnd_.get(), nullptr, FALSE);
}

void Paper::Wheel(int turned) {
  if (turned == 0) return;
  // a fine-stepping wheel sends a notch (WHEEL_DELTA) in parts; a turn the other way starts anew
  if ((turned > 0) != (wheelTurned_ > 0)) wheelTurned_ = 0;
  wheelTurned_ += turned;
  // the wheel rolls the paper as the arrow buttons do, through the same click route
  for (; wheelTurned_ >= WHEEL_DELTA; wheelTurned_ -= WHEEL_DELTA) owner_.Click(*windowdef::FindControl("cmdvolta"));
  for (; wheelTurned_ <= -WHEEL_DELTA; wheelTurned_ += WHEEL_DELTA) owner_.Click(*windowdef::FindControl("cmdavanca"));
}

namespace {

// Whether a tape line prints a negative amount (amount, blank, one-character symbol; a line
// without a symbol is all amount).
bool IsNegativeLine(const std::wstring& line) {
  std::wstring_view amount = line;
  if (amount.size() >= 2 && amount[amount.size() - 2] == L' ') amount.remove_suffix(2);
  const std::size_t first = amount.find_first_not_of(L' ');
  return first != std::wstring_view::npos && amount[first] == L'-';
}

}  // namespace

void Paper::DrawLine(HDC dc, const std::string& utf8, int y, int width) {
  const std::wstring text = platform::WideFromUtf8(utf8).value_or(L"");
  if (text.empty()) return;
  // a negative amount is printed in red, the whole line with its symbol
  SetTextColor(dc, Rgb(IsNegativeLine(text) ? kNegativeInk : kInk));
  RECT box{0, y, width - kRightMargin, y + kLinePixels};
  constexpr UINT kFlags = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
  if (text.size() < 2 || text[text.size() - 2] != L' ') {
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box, kFlags | DT_RIGHT);
    return;
  }
  // amount, blank, one-character symbol: the symbol gets a cell of its own
  RECT symbol{box.right - symbolCell_, y, box.right, y + kLinePixels};
  DrawTextW(dc, text.c_str() + text.size() - 1, 1, &symbol, kFlags | DT_CENTER);
  const int room = symbol.left - kSymbolGap;
  std::wstring amount = text.substr(0, text.size() - 2);
  amount.erase(0, amount.find_first_not_of(L' '));
  const int need = TextWidth(dc, amount);
  if (need <= room) {
    RECT r{0, y, room, y + kLinePixels};
    DrawTextW(dc, amount.c_str(), static_cast<int>(amount.size()), &r, kFlags | DT_RIGHT);
    return;
  }
  // the longest amounts do not fit the narrow paper: they are printed condensed
  const int mode = SetGraphicsMode(dc, GM_ADVANCED);
  const float scale = static_cast<float>(room) / static_cast<float>(need);
  const XFORM condensed{scale, 0, 0, 1, 0, 0};
  SetWorldTransform(dc, &condensed);
  RECT r{0, y, need, y + kLinePixels};
  DrawTextW(dc, amount.c_str(), static_cast<int>(amount.size()), &r, kFlags | DT_RIGHT);
  ModifyWorldTransform(dc, nullptr, MWT_IDENTITY);
  SetGraphicsMode(dc, mode);
}

void Paper::Paint() {
  const PaintDc paint(hwnd_.get());
  const Surface& drawn = Draw();
  const RECT& area = paint.area();
  BitBlt(paint.get(), area.left, area.top, area.right - area.left, area.bottom - area.top, drawn.dc(), area.left,
         area.top, SRCCOPY);
}

const Surface& Paper::Draw() {
  RECT client{};
  GetClientRect(hwnd_.get(), &client);
  const int width = client.right;
  const int height = std::min<int>(client.bottom, surface_.height());
  surface_.Fill({0, 0, width, height}, kPaperColour);
  const HDC dc = surface_.dc();
  {
    const Selected selected(dc, font_);
    SetBkMode(dc, TRANSPARENT);
    // line k stands k * 12 pixels below the paper's top edge, which may lie far above
    const std::int64_t offset = paperTop_ - placed_.y;
    const std::int64_t count = static_cast<std::int64_t>(starts_.size());
    const std::int64_t first = std::max<std::int64_t>(0, (-offset) / kLinePixels - 1);
    const std::int64_t last = std::min<std::int64_t>(count - 1, (height - offset) / kLinePixels + 1);
    for (std::int64_t k = first; k <= last; ++k) {
      const int y = static_cast<int>(offset + k * kLinePixels);
      if (y + kLinePixels <= 0 || y >= height) continue;
      DrawLine(dc, line(static_cast<std::size_t>(k)), y, width);
    }
  }
  GdiFlush();
  return surface_;
}

}  // namespace win32
