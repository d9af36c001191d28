/*
 * Lays the tape out on printed pages. The constructor splits the tape into lines and works out the
 * content area and lines per page from the sheet, the printable area and the face's row height. It
 * takes the right edge as the width of a full tape line of zeros. Page then turns one page into
 * runs: a header with the stamp and page count, then each line right-aligned on that edge, in the
 * negative ink where IsNegativeLine holds.
 */
#include "window/printout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "tape/tape.h"
#include "window/paper.h"
#include "window/paper_line.h"

namespace windowdef {

// Each edge takes the tighter of the sheet's margin and the printable area. A height of 95 with a
// row of 10 gives 9 rows, less the header rows, and never fewer than one line. A row of zero or
// less leaves linesPerPage at PrintLayout's default.
PrintLayout LayOutPrintPage(const PageArea& page, const PageArea& printable, double unitsPerMm, double row) {
  const double margin = kPrintMarginMm * unitsPerMm;
  const double left = std::max(page.left + margin, printable.left);
  const double top = std::max(page.top + margin, printable.top);
  const double right = std::min(page.right() - margin, printable.right());
  const double bottom = std::min(page.bottom() - margin, printable.bottom());
  PrintLayout layout;
  layout.content = {left, top, std::max(0.0, right - left), std::max(0.0, bottom - top)};
  if (row > 0) {
    const int rows = static_cast<int>(std::floor(layout.content.height / row));
    layout.linesPerPage = std::max(1, rows - kPrintHeaderRows);
  }
  return layout;
}

// Rounds up, so 25 lines at 10 per page gives 3 pages. An empty tape still prints one page with
// its header, and a linesPerPage below 1 counts as 1.
int PrintPages(std::size_t lines, int linesPerPage) {
  const std::size_t perPage = static_cast<std::size_t>(std::max(1, linesPerPage));
  return static_cast<int>(std::max<std::size_t>(1, (lines + perPage - 1) / perPage));
}

std::string PrintHeader(const PrintStamp& at, int page, int pages) {
  char text[128];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d  %d/%d", at.day, at.month, at.year, at.hour, at.minute,
                page, pages);
  return text;
}

// Only leading spaces are dropped; what follows is printed as it stands. A line of spaces alone
// prints nothing.
std::string_view PrintedInk(std::string_view line) {
  const std::size_t lead = line.find_first_not_of(' ');
  return lead == std::string_view::npos ? std::string_view{} : line.substr(lead);
}

Printout::Printout(std::string_view tapeText, const PageArea& sheet, const PageArea& printable, double unitsPerMm,
                   PrintFace face)
    : lines_(PrintedLines(tapeText)), face_(std::move(face)) {
  layout_ = LayOutPrintPage(sheet, printable, unitsPerMm, face_.row);
  pages_ = PrintPages(lines_.size(), layout_.linesPerPage);
  column_ = face_.width(std::string(tape::Tape::kLineWidth, '0'));
}

std::vector<PrintRun> Printout::Page(int page, const PrintStamp& stamp) const {
  std::vector<PrintRun> runs;
  if (page < 1 || page > pages_) return runs;
  runs.push_back({PrintHeader(stamp, page, pages_), 0, face_.ascent, kPrintInk});
  const std::size_t first = static_cast<std::size_t>(page - 1) * static_cast<std::size_t>(layout_.linesPerPage);
  for (int k = 0; k < layout_.linesPerPage && first + static_cast<std::size_t>(k) < lines_.size(); ++k) {
    const std::string_view line = lines_[first + static_cast<std::size_t>(k)];
    const std::string_view ink = PrintedInk(line);
    // The x puts the ink's right end on column_, so every line ends under the widest possible
    // line. The y counts the header rows plus k rows down, then adds the ascent. The untrimmed
    // line decides the ink.
    runs.push_back({std::string(ink), column_ - face_.width(ink), (kPrintHeaderRows + k) * face_.row + face_.ascent,
                    IsNegativeLine(line) ? kPaperNegativeInk : kPrintInk});
  }
  return runs;
}

}  // namespace windowdef
