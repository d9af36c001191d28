/*
 * Prints the tape through GDI. PrinterPage reads the sheet and the reached area from the device's
 * capabilities. TapePrinter selects a fixed-pitch font sized from the printout's point size,
 * measures one row, and gives windowdef::Printout a face that measures text in that font; Printout
 * then lays out the pages. DrawPage moves each page's runs from sheet coordinates to the device's
 * origin, and PrintDocument wraps all pages in one job. The font stays selected for the printer's
 * lifetime, and the previous font is put back when it ends.
 */
#include "win32/printing.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/win/utf.h"
#include "win32/gdi.h"
#include "window/tape_menu.h"

namespace win32 {
namespace {

constexpr double kPointsPerInch = 72;
constexpr double kMmPerInch = 25.4;

std::wstring Wide(std::string_view utf8) { return platform::WideFromUtf8(utf8).value_or(L""); }

int TextWidth(HDC dc, const std::wstring& text) {
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  return size.cx;
}

}  // namespace

PrintPage PrinterPage(HDC printer) {
  PrintPage page;
  // The physical size is the whole sheet in device pixels; the offset and resolution below give
  // the part the device reaches.
  const double width = GetDeviceCaps(printer, PHYSICALWIDTH);
  const double height = GetDeviceCaps(printer, PHYSICALHEIGHT);
  page.sheet = {0, 0, width, height};
  page.reached = {static_cast<double>(GetDeviceCaps(printer, PHYSICALOFFSETX)),
                  static_cast<double>(GetDeviceCaps(printer, PHYSICALOFFSETY)),
                  static_cast<double>(GetDeviceCaps(printer, HORZRES)),
                  static_cast<double>(GetDeviceCaps(printer, VERTRES))};
  // a device without a sheet of its own (a display) is all reached
  if (width <= 0 || height <= 0) page.sheet = page.reached = {0, 0, page.reached.width, page.reached.height};
  // Millimetres come from the vertical resolution: 600 dpi gives about 23.6 pixels per millimetre.
  page.pixelsPerMm = GetDeviceCaps(printer, LOGPIXELSY) / kMmPerInch;
  return page;
}

windowdef::PrintStamp PrintStampNow() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute};
}

TapePrinter::TapePrinter(HDC dc, const PrintPage& page, std::string_view tapeText) : dc_(dc), page_(page) {
  // Points become device pixels as points × pixels/mm × 25.4 / 72: 10 points at 600 dpi is 83
  // pixels. The value is negated below so the font matches that character height rather than the
  // cell height.
  const int pixels =
      static_cast<int>(std::lround(windowdef::kPrintPoints * page.pixelsPerMm * kMmPerInch / kPointsPerInch));
  // printers draw no blend of ink and paper: neither does the printout
  font_ = CreateFontW(-pixels, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, FIXED_PITCH | FF_MODERN, L"Courier New");
  previousFont_ = SelectObject(dc_, font_);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc_, &metrics);
  // A row is at least one pixel, so the layout never works with a zero row height.
  row_ = std::max(1, static_cast<int>(metrics.tmHeight + metrics.tmExternalLeading));
  windowdef::PrintFace face{static_cast<double>(row_), static_cast<double>(metrics.tmAscent),
                            [dc](std::string_view text) { return static_cast<double>(TextWidth(dc, Wide(text))); }};
  printout_.emplace(tapeText, page.sheet, page.reached, page.pixelsPerMm, std::move(face));
}

TapePrinter::~TapePrinter() {
  if (previousFont_ != nullptr && previousFont_ != HGDI_ERROR) SelectObject(dc_, previousFont_);
  if (font_ != nullptr) DeleteObject(font_);
}

void TapePrinter::DrawPage(int page, const windowdef::PrintStamp& stamp) const {
  // the device draws from the corner of what it reaches
  const windowdef::PageArea& content = printout_->layout().content;
  // The content area is in sheet coordinates: content.left 300 with reached.left 100 draws at x
  // 200.
  const int left = static_cast<int>(std::lround(content.left - page_.reached.left));
  const int top = static_cast<int>(std::lround(content.top - page_.reached.top));
  SetBkMode(dc_, TRANSPARENT);
  // Baseline alignment lets each run's y be its baseline, which fits the face being given the
  // font's ascent.
  SetTextAlign(dc_, TA_LEFT | TA_BASELINE | TA_NOUPDATECP);
  for (const windowdef::PrintRun& run : printout_->Page(page, stamp)) {
    const std::wstring text = Wide(run.text);
    SetTextColor(dc_, Rgb(run.ink));
    TextOutW(dc_, left + static_cast<int>(std::lround(run.x)), top + static_cast<int>(std::lround(run.y)), text.c_str(),
             static_cast<int>(text.size()));
  }
}

bool TapePrinter::PrintDocument(const windowdef::PrintStamp& stamp) const {
  const std::wstring name = Wide(windowdef::kPrintDocument);
  DOCINFOW document{};
  document.cbSize = sizeof(document);
  document.lpszDocName = name.c_str();
  if (StartDocW(dc_, &document) <= 0) return false;
  // Pages are numbered from 1 up to pages(), as DrawPage expects.
  for (int page = 1; page <= pages(); ++page) {
    if (StartPage(dc_) <= 0) {
      // A failed step aborts the whole job, so no part of it is left to print.
      AbortDoc(dc_);
      return false;
    }
    // a new page may start with the device's own settings again
    SelectObject(dc_, font_);
    DrawPage(page, stamp);
    if (EndPage(dc_) <= 0) {
      AbortDoc(dc_);
      return false;
    }
  }
  return EndDoc(dc_) > 0;
}

}  // namespace win32
