#pragma once

#include <windows.h>

#include <span>
#include <string_view>

#include "window/printout.h"

namespace win32 {

/// A page a tape prints on, in the device's pixels: the whole sheet and the part of it the
/// device reaches. The device draws with its origin at the reached part's corner.
struct PrintPage {
  windowdef::PageArea sheet;
  windowdef::PageArea reached;
  double pixelsPerMm = 0;
};

/// Returns the page of a printer's device context, from what the printer tells of its paper.
PrintPage PrinterPage(HDC printer);

/// Returns the local time of now, as a printout's header gives it.
windowdef::PrintStamp PrintStampNow();

/// Lays out and draws a printed tape's pages on one device context.
class TapePrinter {
 public:
  /// `lines` are the printed lines (windowdef::PrintedLines), which must outlive the printer.
  TapePrinter(HDC dc, const PrintPage& page, std::span<const std::string_view> lines);
  TapePrinter(const TapePrinter&) = delete;
  TapePrinter& operator=(const TapePrinter&) = delete;
  ~TapePrinter();

  /// Where the header and the lines go on every page, and how many lines a page holds.
  const windowdef::PrintLayout& layout() const { return layout_; }
  int pages() const { return pages_; }
  /// The height of one printed row, in the device's pixels.
  int row() const { return row_; }
  /// Draws page `page` (1 is the first): the header with `stamp`, then the page's lines, each
  /// set against the right edge of a 20-column strip, negative amounts in red.
  void DrawPage(int page, const windowdef::PrintStamp& stamp) const;
  /// Prints every page as one print job named "fita"; false when the printer refuses a step.
  bool PrintDocument(const windowdef::PrintStamp& stamp) const;

 private:
  HDC dc_;
  PrintPage page_;
  std::span<const std::string_view> lines_;
  HFONT font_ = nullptr;
  HGDIOBJ previousFont_ = nullptr;
  windowdef::PrintLayout layout_;
  int pages_ = 1;
  int row_ = 1;
  int ascent_ = 0;
  int column_ = 0;  // the width of the 20 columns
};

}  // namespace win32
