#pragma once

#include <windows.h>

#include <optional>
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

/// Draws a printed tape's pages (windowdef::Printout) on one device context.
class TapePrinter {
 public:
  /// `tapeText` is the tape's text, which must outlive the printer.
  TapePrinter(HDC dc, const PrintPage& page, std::string_view tapeText);
  TapePrinter(const TapePrinter&) = delete;
  TapePrinter& operator=(const TapePrinter&) = delete;
  ~TapePrinter();

  /// Where the header and the lines go on every page, and how many lines a page holds.
  const windowdef::PrintLayout& layout() const { return printout_->layout(); }
  int pages() const { return printout_->pages(); }
  /// The height of one printed row, in the device's pixels.
  int row() const { return row_; }
  /// Draws the runs of page `page` (1 is the first) printed at `stamp`.
  void DrawPage(int page, const windowdef::PrintStamp& stamp) const;
  /// Prints every page as one print job named "fita"; false when the printer refuses a step.
  bool PrintDocument(const windowdef::PrintStamp& stamp) const;

 private:
  HDC dc_;
  PrintPage page_;
  HFONT font_ = nullptr;
  HGDIOBJ previousFont_ = nullptr;
  int row_ = 1;
  std::optional<windowdef::Printout> printout_;
};

}  // namespace win32
