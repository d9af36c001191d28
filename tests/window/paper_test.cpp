// The paper's model: which lines the tape text holds, where they stand, how each is set, and
// what the wheel over the paper clicks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tape/paper.h"
#include "tests/window/print.h"
#include "window/controls.h"
#include "window/moving_parts.h"
#include "window/paper.h"
#include "window/paper_line.h"
#include "window/tape_menu.h"

namespace {

using windowdef::LineSpan;
using windowdef::PaperLines;

std::vector<std::string> LinesOf(const PaperLines& index, std::string_view text) {
  std::vector<std::string> lines;
  for (std::size_t k = 0; k < index.count(); ++k) lines.emplace_back(index.Line(text, k));
  return lines;
}

TEST(PaperLines, ReadsWhatWasAppendedAndStartsAgainAfterACut) {
  PaperLines index;
  std::string text;
  EXPECT_FALSE(index.Take(text, 0));
  EXPECT_EQ(LinesOf(index, text), (std::vector<std::string>{""}));

  text += "\r\n   1,00 +";
  EXPECT_FALSE(index.Take(text, 0));
  // a look that ends between a line's CR and its LF
  text += "\r\n   2,00 +\r";
  EXPECT_FALSE(index.Take(text, 0));
  text += "\n   3,00 =";
  EXPECT_FALSE(index.Take(text, 0));
  EXPECT_EQ(LinesOf(index, text), (std::vector<std::string>{"", "   1,00 +", "   2,00 +", "   3,00 ="}));
  EXPECT_EQ(index.Line(text, 4), "");  // past the last line

  // a cut empties the text; the lines printed after it are the only ones
  text = "\r\n   4,00 +";
  EXPECT_TRUE(index.Take(text, 1));
  EXPECT_EQ(index.cuts(), 1u);
  EXPECT_EQ(LinesOf(index, text), (std::vector<std::string>{"", "   4,00 +"}));
  // a text shorter than the one seen starts again too, even under the same cut count
  text = "\r\n5";
  EXPECT_TRUE(index.Take(text, 1));
  EXPECT_EQ(LinesOf(index, text), (std::vector<std::string>{"", "5"}));
}

TEST(PaperLines, PrintedLinesLeaveOutTheEmptyFirstLine) {
  const struct {
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},
      {"\r\n", {""}},
      {"\r\n1 +\r\n2 =", {"1 +", "2 ="}},
      {"\r\n\r\n1 +\r\n", {"", "1 +", ""}},
      {"\r\nπ x\r\n÷ ÷", {"π x", "÷ ÷"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> lines;
    for (std::string_view l : windowdef::PrintedLines(c.text)) lines.emplace_back(l);
    EXPECT_EQ(lines, c.lines) << c.text;
  }
}

TEST(PaperPlace, ClipsTheStripToTheWindowAndPlacesEachLineFromThePapersTop) {
  const windowdef::Rect column = windowdef::PaperColumn();
  tape::Paper paper;
  // at start: the short strip above the printer, wholly inside the window
  windowdef::PaperPlace place = windowdef::PlacePaper(paper.geometry());
  EXPECT_EQ(place.top, 144);  // 2155 twips
  EXPECT_EQ(place.bottom, 167);
  EXPECT_EQ(place.strip, (windowdef::Rect{column.x, 144, column.width, 167 - 144}));
  EXPECT_EQ(place.LineTop(1), 12);

  // 40 lines later the paper reaches above the window: the strip starts at the window's top
  for (int i = 0; i < 40; ++i) paper.AdvancePaper();
  place = windowdef::PlacePaper(paper.geometry());
  EXPECT_EQ(place.top, 144 - 40 * 12);
  EXPECT_EQ(place.strip, (windowdef::Rect{column.x, 0, column.width, 167}));
  EXPECT_EQ(place.LineTop(40), 144);  // the newest line stands where the first one stood

  // which lines meet a band of rows: a line counts if any of its 12 rows lies in the band
  const struct {
    int from, to;
    std::size_t count;
    LineSpan lines;
  } bands[] = {
      {0, 167, 41, {28, 41}},  // line 28 starts at row 0
      {0, 1, 41, {28, 29}},     {11, 13, 41, {28, 30}}, {12, 24, 41, {29, 30}},
      {150, 167, 41, {40, 41}},  // the count ends the run: no line 41 yet
      {0, 167, 30, {28, 30}},   {0, 167, 0, {}},        {20, 20, 41, {}},
  };
  for (const auto& b : bands) {
    EXPECT_EQ(place.LinesMeeting(b.from, b.to, b.count), b.lines) << b.from << ".." << b.to << " of " << b.count;
  }

  // rolled back a step, the lines move down with the paper
  paper.cmdvolta_Click();
  const windowdef::PaperPlace back = windowdef::PlacePaper(paper.geometry());
  EXPECT_EQ(back.LineTop(40), 144 + 11);  // 170 twips, the edge rounded
  EXPECT_EQ(back.strip, place.strip);
}

TEST(PaperPlace, TheMenuOpensFromTheKeyboardOverThePaperOrWhereItComesOut) {
  const windowdef::Rect column = windowdef::PaperColumn();
  tape::Paper paper;
  for (int i = 0; i < 40; ++i) paper.AdvancePaper();
  // the strip from the window's top to 167 (see above): its middle
  EXPECT_EQ(windowdef::PaperMenuAnchor(paper.geometry()), (windowdef::Point{column.x + column.width / 2, 83}));

  tape::PaperGeometry gone = paper.geometry();
  gone.Text1Top = -5000;  // rolled up out of the window: no strip shows, so where the paper comes out
  gone.Text1Height = 0;
  ASSERT_TRUE(windowdef::PlacePaper(gone).strip.empty());
  const windowdef::Rect out = windowdef::Row(windowdef::ControlId::Text1).place();
  EXPECT_EQ(windowdef::PaperMenuAnchor(gone), (windowdef::Point{out.x + out.width / 2, out.y + out.height / 2}));
}

// a fixed-pitch face: 6 pixels a character, whatever its UTF-8 length
double SixPixelsACharacter(std::string_view text) {
  double characters = 0;
  for (char c : text) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return 6 * characters;
}

TEST(LineLayout, SetsTheSymbolInItsCellAndTheAmountAgainstItCondensedWhenTooWide) {
  constexpr int kWidth = 95;
  constexpr int kCell = 8;
  constexpr int kSymbolLeft = kWidth - windowdef::kPaperRightMargin - kCell;
  constexpr int kRoom = kSymbolLeft - windowdef::kPaperSymbolGap;
  const struct {
    const char* line;
    const char* amount;
    const char* symbol;
    double left;  // where the amount's ink starts
    double scale;
    std::uint32_t ink;
  } cases[] = {
      {"           1.234,00 +", "1.234,00", "+", kRoom - 48.0, 1, windowdef::kPaperInk},
      {"          -1.234,00 =", "-1.234,00", "=", kRoom - 54.0, 1, windowdef::kPaperNegativeInk},
      {"                   -", "", "-", kRoom, 1, windowdef::kPaperInk},  // a bare symbol
      {"99.999.999.999,0000 *", "99.999.999.999,0000", "*", 0, kRoom / 114.0, windowdef::kPaperInk},
      {"          3,14159 π", "3,14159", "π", kRoom - 42.0, 1, windowdef::kPaperInk},
      {"          12 ÷", "12", "÷", kRoom - 12.0, 1, windowdef::kPaperInk},
  };
  for (const auto& c : cases) {
    const windowdef::LineLayout l = windowdef::LayOutLine(c.line, kWidth, kCell, SixPixelsACharacter);
    EXPECT_EQ(l.amount, c.amount) << c.line;
    EXPECT_EQ(l.symbol, c.symbol) << c.line;
    EXPECT_EQ(l.symbolLeft, kSymbolLeft) << c.line;
    EXPECT_EQ(l.symbolWidth, kCell) << c.line;
    EXPECT_EQ(l.amountRight, kRoom) << c.line;
    EXPECT_NEAR(l.AmountLeft(), c.left, 1e-9) << c.line;
    EXPECT_DOUBLE_EQ(l.scale, c.scale) << c.line;
    EXPECT_EQ(l.ink, c.ink) << c.line;
  }

  // a line without a symbol is set right-aligned as it is, never condensed
  const windowdef::LineLayout plain =
      windowdef::LayOutLine("1234567890123456789012", kWidth, kCell, SixPixelsACharacter);
  EXPECT_EQ(plain.amount, "1234567890123456789012");
  EXPECT_TRUE(plain.symbol.empty());
  EXPECT_EQ(plain.amountRight, kWidth - windowdef::kPaperRightMargin);
  EXPECT_EQ(plain.scale, 1);
}

TEST(NegativeLine, TheAmountDecidesNotTheSymbol) {
  const struct {
    const char* line;
    bool negative;
  } cases[] = {
      {"              -4,00 =", true}, {"           -1.250 +", true},
      {"                9 -", false},  {"               12 +", false},
      {"                   -", false}, {"                  -5", true},
      {"                 0 C", false}, {"", false},
      {"            -3 ÷", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(windowdef::IsNegativeLine(c.line), c.negative) << c.line;
    EXPECT_EQ(windowdef::InkOf(c.line), c.negative ? windowdef::kPaperNegativeInk : windowdef::kPaperInk) << c.line;
  }
}

TEST(WheelNotches, EachWholeNotchClicksAnArrowAndATurnTheOtherWayStartsANewNotch) {
  const windowdef::ControlDef* back = windowdef::FindControl("cmdvolta");
  const windowdef::ControlDef* forward = windowdef::FindControl("cmdavanca");
  const struct {
    const char* what;
    std::vector<int> turns;
    std::vector<int> clicks;  // after each turn: positive back, negative forward
  } cases[] = {
      {"a notch an event", {120, -120}, {1, -1}},
      {"a fast turn", {360, -240}, {3, -2}},
      {"a fine wheel", {15, 15, 15, 15, 15, 15, 15, 15}, {0, 0, 0, 0, 0, 0, 0, 1}},
      {"uneven parts", {100, 20, 100, 150}, {0, 1, 0, 2}},
      {"turned back before the notch", {90, -60, 60, 60}, {0, 0, 0, 1}},
      {"no turn", {0}, {0}},
  };
  for (const auto& c : cases) {
    windowdef::WheelNotches wheel;
    for (std::size_t i = 0; i < c.turns.size(); ++i) {
      const windowdef::WheelNotches::Clicks got = wheel.Turn(c.turns[i]);
      const int want = c.clicks[i];
      EXPECT_EQ(got.count, want < 0 ? -want : want) << c.what << ", turn " << i;
      if (want != 0) {
        EXPECT_EQ(got.arrow, want > 0 ? back : forward) << c.what << ", turn " << i;
      }
    }
  }
}

TEST(PaperConstants, ALineIsTheTapesLineOfPaperInPixels) {
  EXPECT_EQ(windowdef::kPaperLinePixels, 12);
  // a feed grows the paper by one line at its top
  tape::Paper paper;
  const windowdef::PaperEdges before = windowdef::PaperEdgesAt(paper.geometry());
  paper.AdvancePaper();
  EXPECT_EQ(before.top - windowdef::PaperEdgesAt(paper.geometry()).top, windowdef::kPaperLinePixels);
}

}  // namespace
