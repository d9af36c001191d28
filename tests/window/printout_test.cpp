// The printed tape's pages: where the lines go on a sheet, how many a page holds, its header.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "numbers/text.h"
#include "tests/engine/engine_rig.h"
#include "window/paper.h"
#include "window/paper_line.h"
#include "window/printout.h"

namespace windowdef {

// gtest looks for PrintTo in the value's namespace, so failed expectations print areas and runs as
// readable fields.
void PrintTo(const PageArea& a, std::ostream* out) {
  *out << "(" << a.left << "," << a.top << " " << a.width << "x" << a.height << ")";
}

// The ink is printed in hex, then the stream is set back to decimal so later numbers in the same
// message are unaffected.
void PrintTo(const PrintRun& r, std::ostream* out) {
  *out << "\"" << r.text << "\" at " << r.x << "," << r.y << " ink " << std::hex << r.ink << std::dec;
}

}  // namespace windowdef

namespace {

using windowdef::PageArea;

// The content is the sheet less 10 mm all round, cut to the printable area. For printable {15, 20,
// 190, 272}, the right edge min(200, 205) gives width 185 and the bottom min(287, 292) gives
// height 267. A sheet 15 wide leaves a width of 0, not a negative one.
TEST(PrintLayout, KeepsInsideWhatThePrinterReachesAndTenMillimetresFromTheSheetsEdge) {
  const PageArea a4{0, 0, 210, 297};
  const struct {
    const char* what;
    PageArea sheet, printable;
    double unitsPerMm;
    PageArea content;
  } cases[] = {
      {"a PDF page: all of it printable", a4, a4, 1, {10, 10, 190, 277}},
      {"a printer reaching 3.5 mm from the edge", a4, {3.5, 3.5, 203, 290}, 1, {10, 10, 190, 277}},
      {"a printer with wide margins at the top and left", a4, {15, 20, 190, 272}, 1, {15, 20, 185, 267}},
      {"a printer with a wide bottom margin", a4, {4, 4, 202, 270}, 1, {10, 10, 190, 264}},
      {"in a printer's pixels, 600 to the inch",
       {0, 0, 2480, 3508},
       {0, 0, 2480, 3508},
       600 / 25.4,
       {10 * 600 / 25.4, 10 * 600 / 25.4, 2480 - 20 * 600 / 25.4, 3508 - 20 * 600 / 25.4}},
      {"a sheet narrower than its margins", {0, 0, 15, 100}, {0, 0, 15, 100}, 1, {10, 10, 0, 80}},
  };
  for (const auto& c : cases) {
    // The last argument is the row height; it affects only linesPerPage, not the content area
    // checked here.
    const windowdef::PrintLayout layout = windowdef::LayOutPrintPage(c.sheet, c.printable, c.unitsPerMm, 4);
    const PageArea& got = layout.content;
    EXPECT_NEAR(got.left, c.content.left, 1e-9) << c.what;
    EXPECT_NEAR(got.top, c.content.top, 1e-9) << c.what;
    EXPECT_NEAR(got.width, c.content.width, 1e-9) << c.what;
    EXPECT_NEAR(got.height, c.content.height, 1e-9) << c.what;
  }
}

TEST(PrintLayout, APageHoldsTheLinesThatFitUnderItsHeaderAndOneAtTheLeast) {
  // With 4-unit rows, 128 holds 32 rows and with 3.2-unit rows it holds 40, less the header's.
  // Rows of 50 or 500 leave no room after the header, yet a page still takes one line.
  const PageArea a6{0, 0, 105, 148};  // 128 mm of height within the margins
  const struct {
    double row;
    int linesPerPage;
  } cases[] = {{4, 32 - windowdef::kPrintHeaderRows}, {3.2, 40 - windowdef::kPrintHeaderRows}, {50, 1}, {500, 1}};
  for (const auto& c : cases) {
    EXPECT_EQ(windowdef::LayOutPrintPage(a6, a6, 1, c.row).linesPerPage, c.linesPerPage) << c.row;
  }
  const struct {
    std::size_t lines;
    int perPage, pages;
  } counts[] = {{0, 30, 1}, {1, 30, 1}, {30, 30, 1}, {31, 30, 2}, {61, 30, 3}, {5, 1, 5}};
  for (const auto& c : counts) EXPECT_EQ(windowdef::PrintPages(c.lines, c.perPage), c.pages) << c.lines;
}

TEST(PrintLayout, TheHeaderGivesTheTimeOfPrintingAndThePage) {
  // The header is day/month/year and hour:minute with zero-padded fields, then two blanks and the
  // page of the total.
  EXPECT_EQ(windowdef::PrintHeader({2026, 3, 7, 9, 5}, 1, 3), "07/03/2026 09:05  1/3");
  EXPECT_EQ(windowdef::PrintHeader({1999, 12, 31, 23, 59}, 12, 12), "31/12/1999 23:59  12/12");
  // a line prints from its amount on; the blank before the symbol stays
  EXPECT_EQ(windowdef::PrintedInk("          -4,00 ="), "-4,00 =");
  // Leading blanks are dropped, so a line of blanks alone prints nothing.
  EXPECT_EQ(windowdef::PrintedInk("                   -"), "-");
  EXPECT_EQ(windowdef::PrintedInk("    "), "");
}

// A tape of a few pages printed with a face six units a character, rows ten units high: each page
// gives its header, then its share of the lines in order, each ending on the 20-column strip's right
// edge, in black but a negative amount in the paper's red.
TEST(Printout, EachPageGivesItsHeaderThenItsLinesRightAlignedInTheirInk) {
  enginetest::Rig rig;
  rig.Keys("5 + 1 2 - 9 9 = 7 + 3 = 1 2 3 4 5 6 7 + 0 - 9 8 7 6 5 =");
  const std::string text = rig.tape.Text();
  const std::vector<std::string_view> lines = windowdef::PrintedLines(text);
  ASSERT_GE(lines.size(), 9u);

  constexpr double kRow = 10, kAscent = 8, kCell = 6;
  // The 10 mm margins at top and bottom take 20 units, so the content height fits the header rows
  // plus exactly four 10-unit rows.
  const PageArea sheet{0, 0, 300, 20 + (windowdef::kPrintHeaderRows + 4) * kRow};  // four lines a page
  // Width counts characters rather than bytes, so a multibyte character such as a grouping mark
  // takes one cell.
  windowdef::PrintFace face{kRow, kAscent, [](std::string_view s) { return kCell * double(numbers::CharCount(s)); }};
  const windowdef::Printout printout(text, sheet, sheet, 1, face);
  ASSERT_EQ(printout.layout().linesPerPage, 4);
  ASSERT_EQ(printout.pages(), static_cast<int>((lines.size() + 3) / 4));

  const windowdef::PrintStamp at{2026, 3, 7, 9, 5};
  std::size_t next = 0;
  for (int page = 1; page <= printout.pages(); ++page) {
    SCOPED_TRACE(page);
    const std::vector<windowdef::PrintRun> runs = printout.Page(page, at);
    ASSERT_FALSE(runs.empty());
    // The header's baseline is one ascent down at x 0, though the content area starts 10 units in,
    // so the runs' positions count from the content area's corner.
    EXPECT_EQ(runs[0], (windowdef::PrintRun{windowdef::PrintHeader(at, page, printout.pages()), 0, kAscent,
                                            windowdef::kPrintInk}));
    for (std::size_t k = 1; k < runs.size(); ++k, ++next) {
      ASSERT_LT(next, lines.size());
      const std::string ink(windowdef::PrintedInk(lines[next]));
      // The k-th run is the page's (k-1)-th line, drawn in the row just after the header rows.
      const double row = windowdef::kPrintHeaderRows + static_cast<double>(k - 1);
      // Right alignment on the 20-column strip: "-4,00 =" has 7 characters, so it starts at (20 -
      // 7) * 6 = 78 and ends at 120.
      EXPECT_EQ(runs[k], (windowdef::PrintRun{ink, (20 - double(numbers::CharCount(ink))) * kCell, row * kRow + kAscent,
                                              windowdef::IsNegativeLine(lines[next]) ? windowdef::kPaperNegativeInk
                                                                                     : windowdef::kPrintInk}));
    }
  }
  // Across all pages, every tape line is printed once, in order.
  EXPECT_EQ(next, lines.size());
  // Page numbers count from 1, and a page outside 1 to pages() gives no runs.
  EXPECT_TRUE(printout.Page(0, at).empty());
  EXPECT_TRUE(printout.Page(printout.pages() + 1, at).empty());
}

TEST(Printout, AnEmptyTapePrintsItsHeaderAlone) {
  const PageArea a4{0, 0, 210, 297};
  windowdef::PrintFace face{5, 4, [](std::string_view s) { return 2.0 * double(s.size()); }};
  const windowdef::Printout printout("", a4, a4, 1, face);
  // An empty tape still has one page, the single page PrintPages gives for zero lines.
  ASSERT_EQ(printout.pages(), 1);
  const std::vector<windowdef::PrintRun> runs = printout.Page(1, {2026, 1, 2, 3, 4});
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].text, "02/01/2026 03:04  1/1");
}

}  // namespace
