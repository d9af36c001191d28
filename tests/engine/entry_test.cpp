// Number entry: digits, the decimal point key, backspace, C and pi.
#include <gtest/gtest.h>

#include "engine_rig.h"

namespace enginetest {
namespace {

using platform::ControlRef;

// Each row starts from rest after start-up. Untyped decimals show as a trailing separator ("53,"),
// and an eleventh digit is ignored ("1234567890 4"). C returns to the display before the last step
// ("53 C" gives "5,"). Rows that press C expect the single tape line "0,00 =", while the other
// rows expect an empty tape.
TEST(NumberEntry, CommaLocale) {
  const Row rows[] = {
      {.keys = "53", .display = "53,"},
      {.keys = "53 . 7", .display = "53,7"},
      {.keys = "53 .", .display = "53,"},
      {.keys = "53 . 7 .", .display = "53,7"},
      {.keys = ". 5", .display = "0,5"},
      {.keys = "05", .display = "05,"},
      {.keys = "1234567890 4", .display = "1234567890,"},
      {.keys = "1234567890 4 C", .display = "123456789,", .tape = "0,00 ="},
      {.keys = "1234 . 56789 1", .display = "1234,567891"},
      {.keys = "1234 . 56789 1 2", .display = "1234,567891"},
      {.keys = "1234567890 .", .display = "1234567890,"},
      {.keys = "53 BS", .display = "53"},
      {.keys = "53 BS BS", .display = "0"},
      {.keys = "5 . 7 BS BS", .display = "0"},
      {.keys = "5 . BS", .display = "5,"},
      {.keys = "53 BS BS 5", .display = "05,"},
      {.keys = "53 BS BS . 5", .display = "0,5"},
      {.keys = "1234 . 5 M+ MR BS", .display = "1,234,5", .memo = "M"},
      {.keys = "PI", .display = "3,1415926535"},
      {.keys = "PI 5", .display = "3,1415926535"},
      {.keys = "PI .", .display = "3,1415926535"},
      {.keys = "53 C", .display = "5,", .tape = "0,00 ="},
      {.keys = "53 C 7", .display = "7,", .tape = "0,00 ="},
      {.keys = "53 C - 7", .display = "-7,", .tape = "0,00 ="},
      {.keys = "53 C - . 7", .display = "-0,007", .tape = "0,00 ="},
      // NEG with a zero display (percent of a zero first operand): the point shows no sign
      {.keys = "53 C - % . 7", .display = "0,7", .tape = "0,00 =; -5,00 %; 0,00 ="},
      {.keys = "D4 5", .display = "5,"},
      {.keys = "D0 5 . 2", .display = "5,2"},
      {.keys = "D4 53 C - . 7", .display = "-0,00007", .tape = "0,0000 ="},
      {.keys = "7 + 53", .display = "53,", .tape = "7,00 +"},
  };
  // ExpectRow builds a fresh Rig for every row, so rows never affect one another.
  for (const Row& row : rows) ExpectRow(row);
}

// The same keys with the point separator give the comma results with "," and "." swapped. This
// includes the unreadable recalled-and-backspaced display "1.234.5".
TEST(NumberEntry, PointLocaleMirrorsTheCommaLocale) {
  const Row rows[] = {
      {.keys = "53", .display = "53.", .seps = &kPoint},
      {.keys = "53 . 7", .display = "53.7", .seps = &kPoint},
      {.keys = "53 . 7 .", .display = "53.7", .seps = &kPoint},
      {.keys = ". 5", .display = "0.5", .seps = &kPoint},
      {.keys = "1234567890 .", .display = "1234567890.", .seps = &kPoint},
      {.keys = "53 BS BS 5", .display = "05.", .seps = &kPoint},
      {.keys = "53 BS BS . 5", .display = "0.5", .seps = &kPoint},
      {.keys = "1234 . 5 M+ MR BS", .display = "1.234.5", .memo = "M", .seps = &kPoint},
      {.keys = "PI", .display = "3.1415926535", .seps = &kPoint},
      {.keys = "53 C - . 7", .display = "-0.007", .tape = "0.00 =", .seps = &kPoint},
  };
  for (const Row& row : rows) ExpectRow(row);
}

// The French rows group thousands with U+202F. The Arabic decimal separator U+066B is used where
// "," would appear.
TEST(NumberEntry, NonAsciiSeparators) {
  const Row rows[] = {
      {.keys = "53 . 7", .display = "53,7", .seps = &kFrench},
      {.keys = "1234 . 5 M+ MR", .display = "1\u202F234,50", .memo = "M", .seps = &kFrench},
      {.keys = "1234 . 5 M+ MR BS", .display = "1\u202F234,5", .memo = "M", .seps = &kFrench},
      // a decimal separator that is neither "," nor ".": both of those are foreign marks
      {.keys = "53", .display = "53\u066B", .seps = &kArabic},
      {.keys = "53 . 7 .", .display = "53\u066B7", .seps = &kArabic},
      {.keys = "53 BS BS 5", .display = "05\u066B", .seps = &kArabic},
  };
  for (const Row& row : rows) ExpectRow(row);
}

TEST(NumberEntry, DigitsMarkTheEntryAndMoveTheFocus) {
  Rig rig(kComma);
  // Clearing drops the focus moves of start-up, so only those of "5 3" are compared.
  rig.ports.focus.clear();
  rig.Keys("5 3");
  EXPECT_EQ(rig.calc.state().LastKeyKind, engine::KeyKind::NUMS);
  EXPECT_FALSE(rig.calc.state().DecimalEntered);
  // Each accepted digit moves the focus to its own NumKey and then to Operator 5.
  const std::vector<ControlRef> accepted = {{platform::ControlId::NumKey, 5},
                                            {platform::ControlId::Operator, 5},
                                            {platform::ControlId::NumKey, 3},
                                            {platform::ControlId::Operator, 5}};
  EXPECT_EQ(rig.ports.focus, accepted);

  // "53" plus these eight digits fills the display with ten digits and the separator, so the
  // following "9" is refused.
  rig.Keys("12345678");  // ten digits and the separator fill the display
  // This snapshot is taken before the refused digit, which shows that the digit takes no snapshot
  // of its own.
  const engine::CalcState snapshot = rig.calc.snapshot();
  rig.ports.focus.clear();
  rig.Keys("9");
  EXPECT_EQ(rig.calc.Readout(), "5312345678,");
  EXPECT_EQ(rig.calc.snapshot(), snapshot);
  // The refused digit still moves the focus to Operator 5, but not to NumKey 9.
  EXPECT_EQ(rig.ports.focus, (std::vector<ControlRef>{{platform::ControlId::Operator, 5}}));
}

TEST(NumberEntry, DecimalPointSetsTheFlagAndMovesTheFocus) {
  Rig rig(kComma);
  rig.Keys("53");
  rig.ports.focus.clear();
  rig.Keys(".");
  EXPECT_EQ(rig.calc.state().LastKeyKind, engine::KeyKind::DIGI);
  EXPECT_TRUE(rig.calc.state().DecimalEntered);
  // The point key records Decimal with index -1 before Operator 5.
  EXPECT_EQ(rig.ports.focus,
            (std::vector<ControlRef>{{platform::ControlId::Decimal, -1}, {platform::ControlId::Operator, 5}}));
  rig.Keys("7");
  EXPECT_EQ(rig.calc.state().LastKeyKind, engine::KeyKind::NUMS);
  EXPECT_TRUE(rig.calc.state().DecimalEntered);
  // A second point changes nothing and takes no snapshot.
  const engine::CalcState before = rig.calc.state();
  const engine::CalcState snapshot = rig.calc.snapshot();
  rig.Keys(".");
  EXPECT_EQ(rig.calc.state(), before);
  EXPECT_EQ(rig.calc.snapshot(), snapshot);
}

TEST(NumberEntry, DecimalPointOnAnOverlongDisplayIsUndone) {
  // A recalled amount of 14 characters has no decimal mark in the whole-number setting: the
  // point goes ahead, overfills the display and is undone with the restore line.
  Rig rig(kComma);
  rig.Keys("D0 9999999999 M+ MR");
  ASSERT_EQ(rig.calc.Readout(), "9.999.999.999,");
  const engine::CalcState before = rig.calc.state();
  rig.Keys(".");
  EXPECT_EQ(rig.calc.state(), before);
  EXPECT_EQ(rig.calc.state().LastKeyKind, engine::KeyKind::NUMS);
  EXPECT_EQ(rig.calc.Label1(), "");
  // Only the line "0, =" is printed; the undone point adds nothing to the tape.
  EXPECT_EQ(rig.TapeLines(), ExpectedTape("0, ="));
}

TEST(NumberEntry, BackspaceActsOnlyOnATypedNumber) {
  Rig rig(kComma);
  rig.Keys("5 . 7");
  rig.Keys("BS");
  EXPECT_EQ(rig.calc.Readout(), "5,");
  // After "5 . 7" BS leaves "5,", and the decimal flag survives, so "8" gives "5,8".
  EXPECT_TRUE(rig.calc.state().DecimalEntered);  // later digits are still appended
  rig.Keys("8");
  EXPECT_EQ(rig.calc.Readout(), "5,8");
  // After an operator the display is a finished number, and BS leaves "5,8" unchanged.
  rig.Keys("+ BS");
  EXPECT_EQ(rig.calc.Readout(), "5,8");
}

TEST(NumberEntry, PiTakesNoSnapshotAndKeepsTheFlag) {
  Rig rig(kComma);
  // The snapshot holds "4,", taken before pi. C after pi therefore returns to "4," and not to the
  // display before "4".
  rig.Keys("4 .");
  const engine::CalcState snapshot = rig.calc.snapshot();
  rig.ports.focus.clear();
  rig.Keys("PI");
  EXPECT_EQ(rig.calc.state().LastKeyKind, engine::KeyKind::NUMS);
  EXPECT_TRUE(rig.calc.state().DecimalEntered);
  EXPECT_EQ(rig.calc.snapshot(), snapshot);
  EXPECT_TRUE(rig.ports.focus.empty());
  rig.Keys("C");
  EXPECT_EQ(rig.calc.Readout(), "4,");
}

}  // namespace
}  // namespace enginetest
