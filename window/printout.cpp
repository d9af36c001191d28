#include "window/printout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace windowdef {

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

std::string_view PrintedInk(std::string_view line) {
  const std::size_t lead = line.find_first_not_of(' ');
  return lead == std::string_view::npos ? std::string_view{} : line.substr(lead);
}

}  // namespace windowdef
