#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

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

/// The printout's type size in points: 20 columns of its monospaced face are about 38 mm wide.
inline constexpr double kPrintPoints = 9;
/// The ink of the header and of every line but a negative amount's (window/paper.h's
/// kPaperNegativeInk), as 0xRRGGBB.
inline constexpr std::uint32_t kPrintInk = 0x000000;

/// What a front end measures of the printout's monospaced face, kPrintPoints large, on its
/// printer: in the page's units.
struct PrintFace {
  double row = 1;                                      ///< the height of one printed row
  double ascent = 0;                                   ///< from a row's top down to its baseline
  std::function<double(std::string_view utf8)> width;  ///< how far a text advances
};

/// One run of text on a printed page, set in the printout's face kPrintPoints large: its UTF-8
/// text, where it starts (`x`) and its baseline (`y`), both from the top left corner of the
/// layout's content, and its ink (0xRRGGBB).
struct PrintRun {
  std::string text;
  double x = 0;
  double y = 0;
  std::uint32_t ink = kPrintInk;
  bool operator==(const PrintRun&) const = default;
};

/// A printed tape: the pages a tape text takes on one sheet and what each page shows. Every
/// page repeats the header at the content's top left; the page's lines follow a blank row
/// below, each set against the right edge of a 20-column strip at the content's left, as on the
/// paper, a negative amount in the paper's red.
class Printout {
 public:
  /// `tapeText` (window/paper.h's PrintedLines reads its lines) must outlive the printout.
  /// `sheet`, `printable` and `unitsPerMm` as for LayOutPrintPage.
  Printout(std::string_view tapeText, const PageArea& sheet, const PageArea& printable, double unitsPerMm,
           PrintFace face);

  const PrintLayout& layout() const { return layout_; }
  int pages() const { return pages_; }
  /// Returns the runs of page `page` (1 is the first) printed at `stamp`: the header first,
  /// then the page's lines top down; nothing for a page the printout has not.
  std::vector<PrintRun> Page(int page, const PrintStamp& stamp) const;

 private:
  std::vector<std::string_view> lines_;
  PrintFace face_;
  PrintLayout layout_;
  int pages_ = 1;
  double column_ = 0;  // the width of the 20 columns
};

}  // namespace windowdef
