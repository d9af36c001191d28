/*
 * Tests Tape printing. PrintTapeLine writes 20-character right-aligned lines, each after "\r\n",
 * and feeds the paper once per line. A line that is too long or unreadable must leave every part
 * of the printer unchanged. Label4_Click zones choose the decimal places or switch the printer,
 * where switching off cuts. cmdcut_Click empties the tape, and ExportBytes gives the text followed
 * by one line break. Seen snapshots compare the whole visible state at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "numbers/calc_value.h"
#include "numbers/failure.h"
#include "numbers/separators.h"
#include "numbers/text.h"
#include "tape/tape.h"
#include "tests/support/locales.h"
#include "tests/support/tape_lines.h"

namespace {

using numbers::CalcFailure;
using numbers::CalcValue;
using numbers::Separators;
using tape::Places;
using tape::Tape;
using testsupport::TapeLines;

// Names the shared separator sets by the locales whose separators they hold, as the expected texts
// below write them.
const Separators& kEnUS = testsupport::kPoint;
const Separators& kPtBR = testsupport::kComma;
const Separators& kFrFR = testsupport::kFrench;

// Everything a view or a test can see of the printer.
struct Seen {
  // The defaulted == compares every field, so one snapshot comparison catches a change to any of
  // them.
  std::string text;
  std::size_t lines;
  std::uint64_t cuts;
  int printerKnob;
  bool printerOn;
  Places places;
  int decimalKnob;
  tape::PaperGeometry paper;
  bool operator==(const Seen&) const = default;
};

Seen SeenOf(const Tape& t) {
  return {t.Text(),      t.LineCount(),        t.CutCount(),           t.PrinterKnobLeft(),
          t.PrinterOn(), t.setting().places(), t.setting().KnobLeft(), t.paper().geometry()};
}

TEST(PrintTapeLine, LinesAreTwentyCharactersRightAligned) {
  struct Case {
    Separators seps;
    Places places;
    CalcValue value;
    const char* symbol;
    std::string line;
  };
  // The amount with its trailing blank and the symbol are padded on the left to 20 characters:
  // "1,234.50 +" is 10 characters, so 10 blanks come before it.
  const Case cases[] = {
      {kEnUS, Places::Two, CalcValue::Number(1234.5), "+", "          1,234.50 +"},
      {kEnUS, Places::Two, CalcValue::Number(0), "c", "              0.00 c"},
      {kPtBR, Places::Two, CalcValue::Text("1.234,5"), "=", "          1.234,50 ="},
      {kPtBR, Places::Whole, CalcValue::Number(-7.5), "-", "               -8, -"},
      {kEnUS, Places::Four, CalcValue::Number(3), " ", "            3.0000  "},
      // One character of three bytes: the line is 20 characters, 22 bytes.
      {kFrFR, Places::Two, CalcValue::Number(1234.5), "+", "          1\u202F234,50 +"},
      // The widest amounts: exactly 20 characters, no leading blank.
      {kEnUS, Places::Two, CalcValue::Number(999999999999.0), "+", "999,999,999,999.00 +"},
      {kEnUS, Places::Two, CalcValue::Number(-99999999999.0), "=", "-99,999,999,999.00 ="},
      {kEnUS, Places::Four, CalcValue::Number(9999999999.0), "*", "9,999,999,999.0000 *"},
      {kEnUS, Places::Whole, CalcValue::Number(9999999999999.0), "/", "9,999,999,999,999. /"},
      {kFrFR, Places::Two, CalcValue::Number(999999999999.0), "+", "999\u202F999\u202F999\u202F999,00 +"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Tape t(c.seps);
    t.setting().Select(c.places);
    t.PrintTapeLine(c.value, c.symbol);
    EXPECT_EQ(t.Text(), "\r\n" + c.line);
    // CharCount counts characters rather than bytes, so the fr_FR line with U+202F still counts
    // 20.
    EXPECT_EQ(numbers::CharCount(c.line), 20u);
    EXPECT_EQ(t.LineCount(), 1u);
  }
}

TEST(PrintTapeLine, AppendsEachLineAfterALineBreak) {
  Tape t(kEnUS);
  t.PrintTapeLine(CalcValue::Number(5), "+");
  t.PrintTapeLine(CalcValue::Number(3), " ");
  t.PrintTapeLine(CalcValue::Number(8), "=");
  EXPECT_EQ(t.Text(),
            "\r\n              5.00 +"
            "\r\n              3.00  "
            "\r\n              8.00 =");
  EXPECT_EQ(t.LineCount(), 3u);
}

TEST(PrintTapeLine, TooLongLineFailsAndChangesNothing) {
  struct Case {
    Separators seps;
    Places places;
    CalcValue value;
  };
  // One character too many in each setting, and with a multi-byte separator.
  const Case cases[] = {
      {kEnUS, Places::Two, CalcValue::Number(-999999999999.0)},
      {kEnUS, Places::Two, CalcValue::Number(1000000000000.0)},
      {kEnUS, Places::Four, CalcValue::Number(-9999999999.0)},
      {kEnUS, Places::Whole, CalcValue::Number(-9999999999999.0)},
      {kPtBR, Places::Two, CalcValue::Text("-999.999.999.999")},
      {kFrFR, Places::Two, CalcValue::Number(-999999999999.0)},
  };
  for (const Case& c : cases) {
    Tape t(c.seps);
    // A printed line and a timer tick first, so the snapshot holds fed paper at rest and a failing
    // print that fed the paper or restarted the timer would show.
    t.PrintTapeLine(CalcValue::Number(1), "+");
    t.paper().Timer1_Timer();
    t.setting().Select(c.places);
    const Seen before = SeenOf(t);
    EXPECT_THROW(t.PrintTapeLine(c.value, "+"), CalcFailure);
    EXPECT_EQ(SeenOf(t), before);
  }
}

TEST(PrintTapeLine, UnreadableValueFailsAndChangesNothing) {
  Tape t(kPtBR);
  t.PrintTapeLine(CalcValue::Number(1), "+");
  const Seen before = SeenOf(t);
  // "-" alone is unreadable, as in the amount tests.
  EXPECT_THROW(t.PrintTapeLine(CalcValue::Text("-"), "="), CalcFailure);
  EXPECT_EQ(SeenOf(t), before);
}

TEST(PrintTapeLine, FeedsThePaperOncePerLine) {
  Tape t(kEnUS);
  t.PrintTapeLine(CalcValue::Number(1), "+");
  t.PrintTapeLine(CalcValue::Number(2), "=");
  // Two feeds: 2155 - 360 = 1795, and the roller line is at its second step in the cycle, 3160.
  EXPECT_EQ(t.paper().geometry().Text1Top, 2155 - 2 * 180);
  EXPECT_EQ(t.paper().geometry().Line1Y1, 3160);
  EXPECT_TRUE(t.paper().geometry().Timer1Enabled);
}

TEST(Label4Click, DecimalZonesMoveTheKnobAndNothingElse) {
  struct Case {
    int index;
    Places places;
    int knob;
  };
  // Index 0 chooses whole places, 1 two places and 2 four places; the order ends back at two.
  const Case cases[] = {{0, Places::Whole, 2285}, {2, Places::Four, 2595}, {1, Places::Two, 2440}};
  Tape t(kEnUS);
  t.PrintTapeLine(CalcValue::Number(1), "+");
  for (const Case& c : cases) {
    Seen expected = SeenOf(t);
    expected.places = c.places;
    expected.decimalKnob = c.knob;
    t.Label4_Click(c.index);
    EXPECT_EQ(SeenOf(t), expected);
    // Clicking the zone of the setting already chosen again changes nothing.
    t.Label4_Click(c.index);  // the zone of the setting already chosen changes nothing
    EXPECT_EQ(SeenOf(t), expected);
  }
  t.Label4_Click(0);
  t.PrintTapeLine(CalcValue::Number(1234.5), "=");
  // After zone 0 (whole places), 1234.5 rounds to "1,235." on a 20-character line.
  EXPECT_EQ(TapeLines(t.Text()).back(), "            1,235. =");
}

TEST(Label4Click, DeadZonesAndPrinterOnChangeNothing) {
  Tape t(kEnUS);
  EXPECT_TRUE(t.PrinterOn());
  EXPECT_EQ(t.PrinterKnobLeft(), 980);
  t.PrintTapeLine(CalcValue::Number(1), "+");
  const Seen before = SeenOf(t);
  // With the printer already on, zones 3 and 4 and the indexes -1 and 6 outside the zones change
  // nothing.
  for (int index : {3, 4, -1, 6}) {
    t.Label4_Click(index);
    EXPECT_EQ(SeenOf(t), before) << "index " << index;
  }
}

TEST(Label4Click, PrinterOffCutsEveryTimeAndOnOnlyMovesTheKnob) {
  Tape t(kEnUS);
  for (int i = 0; i < 3; ++i) {
    t.PrintTapeLine(CalcValue::Number(i), "+");
  }
  t.paper().Timer1_Timer();
  const tape::PaperGeometry fed = t.paper().geometry();

  // Zone 5 turns the printer off, moves its knob to 1060 and cuts: the text and lines empty and
  // the paper becomes the short strip, everything else kept.
  t.Label4_Click(5);
  EXPECT_FALSE(t.PrinterOn());
  EXPECT_EQ(t.PrinterKnobLeft(), 1060);
  EXPECT_EQ(t.Text(), "");
  EXPECT_EQ(t.LineCount(), 0u);
  EXPECT_EQ(t.CutCount(), 1u);
  tape::PaperGeometry cut = fed;
  cut.Text1Top = 2325;
  cut.Text1Height = 170;
  EXPECT_EQ(t.paper().geometry(), cut);

  // Off again still cuts.
  t.Label4_Click(5);
  EXPECT_EQ(t.CutCount(), 2u);
  EXPECT_EQ(t.paper().geometry(), cut);

  Seen expected = SeenOf(t);
  expected.printerKnob = 980;
  expected.printerOn = true;
  // Zone 4 turns the printer on again, which changes only the knob and the on state.
  t.Label4_Click(4);
  EXPECT_EQ(SeenOf(t), expected);

  t.PrintTapeLine(CalcValue::Number(7), "=");
  // A line printed after switching on is cut away again by zone 5.
  t.Label4_Click(5);
  EXPECT_EQ(t.Text(), "");
  EXPECT_EQ(t.CutCount(), 3u);
  EXPECT_EQ(t.paper().geometry().Text1Top, 2325);
  EXPECT_EQ(t.paper().geometry().Text1Height, 170);
}

TEST(CutButton, EmptiesTheTextAndKeepsThePrinterOn) {
  Tape t(kPtBR);
  t.PrintTapeLine(CalcValue::Number(1), "+");
  t.PrintTapeLine(CalcValue::Number(2), "=");
  // Unlike zone 5, the cut button leaves the printer on, and printing starts over on an empty
  // tape.
  t.cmdcut_Click();
  EXPECT_EQ(t.Text(), "");
  EXPECT_EQ(t.LineCount(), 0u);
  EXPECT_EQ(t.CutCount(), 1u);
  EXPECT_TRUE(t.PrinterOn());
  t.PrintTapeLine(CalcValue::Number(3), "=");
  EXPECT_EQ(t.Text(), "\r\n              3,00 =");
  EXPECT_EQ(t.LineCount(), 1u);
}

TEST(ExportBytes, TapeTextThenOneLineBreak) {
  Tape t(kFrFR);
  // An empty tape still exports one line break.
  EXPECT_EQ(t.ExportBytes(), "\r\n");

  t.PrintTapeLine(CalcValue::Number(1234.5), "+");
  t.PrintTapeLine(CalcValue::Number(2), "=");
  const std::string expected =
      "\r\n          1\u202F234,50 +"
      "\r\n              2,00 =\r\n";
  EXPECT_EQ(t.ExportBytes(), expected);

  // Lines rolled out of view are still part of the tape.
  for (int i = 0; i < 12; ++i) {
    t.PrintTapeLine(CalcValue::Number(i), "+");
  }
  // One roll back leaves the paper partly out of view; the export must not depend on that.
  t.paper().cmdvolta_Click();
  const std::string bytes = t.ExportBytes();
  // The first two lines, without the final "\r\n", begin the later export unchanged.
  EXPECT_TRUE(bytes.starts_with(expected.substr(0, expected.size() - 2)));
  // With the final line break dropped, the 2 earlier lines and the 12 new ones make 14.
  EXPECT_EQ(TapeLines(bytes.substr(0, bytes.size() - 2)).size(), 14u);
  // The last line is "11,00 +" in the fr_FR separators, padded with 13 blanks to 20 characters.
  EXPECT_TRUE(bytes.ends_with("             11,00 +\r\n"));

  t.cmdcut_Click();
  // After a cut, the export is back to the single line break.
  EXPECT_EQ(t.ExportBytes(), "\r\n");
}

}  // namespace
