#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace windowdef {

/// A rectangle on a printer's page, in the printer's units (fractions allowed).
struct PageArea {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;

  double right() const { return left + width; }
  double bottom() const { return top + height; }
  bool operator==(const PageArea&) const = default;
};

/// The least room between the printout and the edge of the sheet: most printers cannot print
/// nearer, and on a page without a printer (a PDF) the printout keeps it too.
inline constexpr double kPrintMarginMm = 10;
/// The rows above a page's lines: the header, then a blank row.
inline constexpr int kPrintHeaderRows = 2;

/// The page layout of a printed tape: the header and the lines go in `content`, inside what the
/// printer can print and at least kPrintMarginMm from every edge of the sheet; a page holds as
/// many lines as fit under the header (one at the least). Lines stand in a monospaced face on a
/// narrow column at the content's left, amounts right-aligned as on the paper.
struct PrintLayout {
  PageArea content;
  int linesPerPage = 1;
};

/// Lays out a page: `page` is the whole sheet, `printable` the part of it the printer reaches,
/// both in units of which `unitsPerMm` make a millimetre, and `row` the height of one printed
/// row in those units.
PrintLayout LayOutPrintPage(const PageArea& page, const PageArea& printable, double unitsPerMm, double row);

/// Returns how many pages `lines` tape lines take, one at the least (an empty tape prints its
/// header).
int PrintPages(std::size_t lines, int linesPerPage);

/// When a printout was made, in local time.
struct PrintStamp {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
};

/// Returns the header every page repeats: the date and time of printing and the page's number,
/// "07/03/2026 09:05  1/3".
std::string PrintHeader(const PrintStamp& at, int page, int pages);

/// Returns what a tape line prints: the line without the blanks before its amount (a blank
/// symbol still takes its column).
std::string_view PrintedInk(std::string_view line);

}  // namespace windowdef
