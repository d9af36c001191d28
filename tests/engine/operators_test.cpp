// The operator keys and equals: chaining in keyed order, the result limit, division by zero,
// and the stuck operand count after a failure.
#include <gtest/gtest.h>

#include <limits>

#include "engine_rig.h"

namespace enginetest {
namespace {

using numbers::CalcValue;
using platform::ControlRef;

// Chaining follows keyed order: each operator completes the pending one, so 2 + 3 x 4 gives 20 and
// the tape prints the intermediate "5,00 =". A repeated "=" adds nothing. In 10 ÷ 3 x 3 the
// unrounded quotient carries on and gives 10, but after "=" the next x uses the shown 3,33 and
// gives 9,99. A positive result of 99998900001 prints its line, then fails with a zero display,
// while the negative 11-digit result of 5 - 99999 x 999999 is shown.
TEST(Operators, CommaLocale) {
  // Division by zero at "=" prints the first operand and operator again and shows "0,", and the
  // next "4 =" divides 8 by 4. In D0, 7 ÷ 2 shows 4 and 0,5 prints as 1. With the printer off
  // nothing is printed, and turning it on mid-sum prints only the later lines. An operator after a
  // keyed 0 leaves the literal "0." shown.
  const Row rows[] = {
      {.keys = "2 + 3 x 4 =", .display = "20,00", .tape = "2,00 +; 3,00 _; 5,00 =; 5,00 *; 4,00 _; 20,00 ="},
      {.keys = "2 + 3 x 4 = =", .display = "20,00", .tape = "2,00 +; 3,00 _; 5,00 =; 5,00 *; 4,00 _; 20,00 ="},
      {.keys = "2 + 3 x 4 = = + 1 =",
       .display = "21,00",
       .tape = "2,00 +; 3,00 _; 5,00 =; 5,00 *; 4,00 _; 20,00 =; 20,00 +; 1,00 _; 21,00 ="},
      {.keys = "10 ÷ 3 x 3 =", .display = "10,00", .tape = "10,00 /; 3,00 _; 3,33 =; 3,33 *; 3,00 _; 10,00 ="},
      {.keys = "10 ÷ 3 = x 3 =", .display = "9,99", .tape = "10,00 /; 3,00 _; 3,33 =; 3,33 *; 3,00 _; 9,99 ="},
      {.keys = "8 ÷ 0 =", .display = "0,", .tape = "8,00 /; 0,00 _; 8,00 /"},
      {.keys = "8 ÷ 0 = 4 =", .display = "2,00", .tape = "8,00 /; 0,00 _; 8,00 /; 4,00 _; 2,00 ="},
      {.keys = "99999 x 999999 =",
       .display = "0,00",
       .tape = "99.999,00 *; 999.999,00 _; 99.998.900.001,00 =",
       .label1 = "error"},
      {.keys = "99999 x 999999 +",
       .display = "0,00",
       .tape = "99.999,00 *; 999.999,00 _; 99.998.900.001,00 =; 0,00 +",
       .label1 = "error"},
      {.keys = "5 =", .display = "5,"},
      {.keys = "5 = 3 =", .display = "3,00", .tape = "3,00 _"},
      {.keys = "5 + =", .display = "5,", .tape = "5,00 +"},
      {.keys = "5 + -", .display = "5,", .tape = "5,00 +; 5,00 -"},
      {.keys = "0 +", .display = "0.", .tape = "0,00 +"},
      {.keys = "53 C -", .display = "-5,", .tape = "0,00 ="},
      {.keys = "53 C - 7 + 2 =", .display = "-5,00", .tape = "0,00 =; -7,00 +; 2,00 _; -5,00 ="},
      {.keys = "5 - 99999 x 999999 =",
       .display = "-99.993.900.006,00",
       .tape = "5,00 -; 99.999,00 _; -99.994,00 =; -99.994,00 *; 999.999,00 _; "
               "-99.993.900.006,00 ="},
      {.keys = "- 5 =", .display = "5,", .tape = "0,00 -"},
      {.keys = "12 + 3 =5", .display = "15,00", .tape = "12,00 +; 3,00 _; 15,00 ="},
      {.keys = "D4 99999 x 999999 =", .display = "999999,", .tape = "99.999,0000 *; 999.999,0000 _", .label1 = "error"},
      {.keys = "D0 7 ÷ 2 =", .display = "4,", .tape = "7, /; 2, _; 4, ="},
      {.keys = "D0 0 +", .display = "0.", .tape = "0, +"},
      {.keys = "POFF 12 + 3 =", .display = "15,00", .tape = ""},
      {.keys = "POFF 1 + PON 2 =", .display = "3,00", .tape = "2,00 _; 3,00 ="},
      {.keys = "12 + 3 = D4", .display = "15,00", .tape = "12,00 +; 3,00 _; 15,00 ="},
      {.keys = "1234 . 5 +", .display = "1234,5", .tape = "1.234,50 +"},
      {.keys = "D0 0 . 5 +", .display = "0,5", .tape = "1, +"},
  };
  for (const Row& row : rows) ExpectRow(row);
}

// The same sums with "." as decimal mark, and with a locale whose group separator is the
// multi-byte U+202F, which counts as one character for the display and the 20-character tape line.
TEST(Operators, PointAndNonAsciiLocales) {
  const Row rows[] = {
      {.keys = "2 + 3 x 4 =",
       .display = "20.00",
       .tape = "2.00 +; 3.00 _; 5.00 =; 5.00 *; 4.00 _; 20.00 =",
       .seps = &kPoint},
      {.keys = "0 +", .display = "0.", .tape = "0.00 +", .seps = &kPoint},
      {.keys = "8 ÷ 0 =", .display = "0.", .tape = "8.00 /; 0.00 _; 8.00 /", .seps = &kPoint},
      {.keys = "99999 x 999999 =",
       .display = "0.00",
       .tape = "99,999.00 *; 999,999.00 _; 99,998,900,001.00 =",
       .label1 = "error",
       .seps = &kPoint},
      {.keys = "1234 . 5 +", .display = "1234.5", .tape = "1,234.50 +", .seps = &kPoint},
      {.keys = "D0 7 ÷ 2 =", .display = "4.", .tape = "7. /; 2. _; 4. =", .seps = &kPoint},
      // a 20-character line of 24 bytes still fits
      {.keys = "5 - 99999 x 999999 =",
       .display = "-99\u202F993\u202F900\u202F006,00",
       .tape = "5,00 -; 99\u202F999,00 _; -99\u202F994,00 =; -99\u202F994,00 *; "
               "999\u202F999,00 _; -99\u202F993\u202F900\u202F006,00 =",
       .seps = &kFrench},
      {.keys = "99999 x 999999 =",
       .display = "0,00",
       .tape = "99\u202F999,00 *; 999\u202F999,00 _; 99\u202F998\u202F900\u202F001,00 =",
       .label1 = "error",
       .seps = &kFrench},
      // "0." would not read as a number where "." is no separator: the zero keeps D
      {.keys = "0 + +", .display = "0,", .tape = "0,00 +; 0,00 +", .seps = &kFrench},
      {.keys = "0 + SQ", .display = "0,00", .tape = "0,00 +; 0,00 =; 0,00 _; 0,00 =", .seps = &kFrench},
  };
  for (const Row& row : rows) ExpectRow(row);
}

// After "12 +" the first operand still holds the keyed text; "3 x" then completes the sum into a
// Number, keeps the new operand as text and sets the count back to 1.
TEST(Operators, StateAfterCollectingAndCompleting) {
  Rig rig(kComma);
  rig.Keys("12 +");
  EXPECT_EQ(rig.calc.state().FirstOperand, CalcValue::Text("12,"));
  EXPECT_EQ(rig.calc.state().OperandCount, 1);
  EXPECT_EQ(rig.calc.state().PendingOperator, engine::PendingOp::Plus);
  EXPECT_EQ(rig.calc.state().LastKeyKind, engine::KeyKind::OPS);
  // Clearing the focus log isolates the focus moves of "3 x": control 2 just before control 5.
  rig.ports.focus.clear();
  rig.Keys("3 x");
  EXPECT_EQ(rig.calc.state().FirstOperand, CalcValue::Number(15));
  EXPECT_EQ(rig.calc.state().SecondOperand, CalcValue::Text("3,"));
  EXPECT_EQ(rig.calc.state().OperandCount, 1);
  EXPECT_EQ(rig.calc.state().PendingOperator, engine::PendingOp::Times);
  EXPECT_EQ(rig.ports.focus.back(), (ControlRef{platform::ControlId::Operator, 5}));
  EXPECT_EQ(rig.ports.focus[rig.ports.focus.size() - 2], (ControlRef{platform::ControlId::Operator, 2}));
}

TEST(Operators, DivisionByZeroUndoesTheKey) {
  Rig rig(kComma);
  rig.Keys("8 ÷ 0");
  // The whole state before "=" is kept for comparison; a division by zero must leave it unchanged,
  // show no error and focus only operator control 4.
  const engine::CalcState before = rig.calc.state();
  rig.ports.focus.clear();
  rig.Keys("=");
  EXPECT_EQ(rig.calc.state(), before);
  EXPECT_EQ(rig.calc.Label1(), "");
  EXPECT_EQ(rig.ports.focus, (std::vector<ControlRef>{{platform::ControlId::Operator, 4}}));
}

TEST(Operators, MinusMarksTheNextNumberNegativeOnlyOverANonzeroDisplay) {
  Rig rig(kComma);
  // C restores the display "5," from the snapshot, so the minus meets a nonzero display and only
  // marks it negative.
  rig.Keys("53 C -");
  EXPECT_EQ(rig.calc.state().LastKeyKind, engine::KeyKind::NEG);
  EXPECT_EQ(rig.calc.state().PendingOperator, engine::PendingOp::Equals);
  rig.Keys("+");  // operators in NEG change neither the kind nor the pending operator
  EXPECT_EQ(rig.calc.state().LastKeyKind, engine::KeyKind::NEG);
  EXPECT_EQ(rig.calc.state().PendingOperator, engine::PendingOp::Equals);
  EXPECT_EQ(rig.calc.Readout(), "-5,");

  Rig atRest(kComma);
  // Over the start-up zero the same key is an ordinary operator.
  atRest.Keys("-");
  EXPECT_EQ(atRest.calc.state().LastKeyKind, engine::KeyKind::OPS);
  EXPECT_EQ(atRest.calc.state().PendingOperator, engine::PendingOp::Minus);
  EXPECT_EQ(atRest.calc.Readout(), "0,00");
}

TEST(Operators, FailedTapeLineLeavesTheCountStuckUntilSomethingSetsIt) {
  Rig rig(kComma);
  // In four places the result has no room on the tape, so "=" fails, leaving the count at 2 and
  // the result in FirstOperand.
  rig.Keys("D4 99999 x 999999 =");
  ASSERT_EQ(rig.calc.Label1(), "error");
  EXPECT_EQ(rig.calc.state().OperandCount, 2);
  EXPECT_EQ(rig.calc.state().LastKeyKind, engine::KeyKind::NUMS);
  EXPECT_EQ(rig.calc.state().FirstOperand, CalcValue::Number(99998900001.0));

  // Operators now collect and compute nothing.
  rig.Keys("D2 + 1 =");
  // With the count at 2 each operator only adds one to it: "+" and "=" take it to 4, and the
  // readout keeps the keyed 1.
  EXPECT_EQ(rig.calc.state().OperandCount, 4);
  EXPECT_EQ(rig.calc.Readout(), "1,");
  EXPECT_EQ(rig.calc.state().FirstOperand, CalcValue::Number(99998900001.0));

  // A memory key sets the count again and the next operator completes.
  rig.Keys("M+ 2 + 3 =");
  // Nothing of the stuck sum reaches the result: 2 + 3 gives 5.
  EXPECT_EQ(rig.calc.Readout(), "5,00");
  EXPECT_EQ(rig.TapeLines(), ExpectedTape("99.999,0000 *; 999.999,0000 _; 99.998.900.001,00 +; "
                                          "2,00 _; 2,00 +; 3,00 _; 5,00 ="));

  // C returns to the snapshot taken before the failing key, where the count was 1.
  Rig undone(kComma);
  // C prints its restore line while still in D4; the following "+ 1 =" takes the displayed 999999
  // as its first operand, giving 1000000.
  undone.Keys("D4 99999 x 999999 = C");
  EXPECT_EQ(undone.calc.state().OperandCount, 1);
  undone.Keys("D2 + 1 =");
  EXPECT_EQ(undone.calc.Readout(), "1.000.000,00");
  EXPECT_EQ(undone.TapeLines(), ExpectedTape("99.999,0000 *; 999.999,0000 _; 99.999,0000 *; "
                                             "999.999,00 +; 1,00 _; 1.000.000,00 ="));

  // All clear does too.
  Rig cleared(kComma);
  // AC clears both the stuck count and the error label, so 4 + 5 computes normally.
  cleared.Keys("D4 99999 x 999999 = AC D2 4 + 5 =");
  EXPECT_EQ(cleared.calc.Readout(), "9,00");
  EXPECT_EQ(cleared.calc.Label1(), "");
}

TEST(Operators, OperandCountPast32767Fails) {
  Rig rig(kComma);
  // The failed "=" leaves the count stuck at 2; with the printer off the tape takes no lines
  // during the loop.
  rig.Keys("D4 99999 x 999999 = POFF");
  ASSERT_EQ(rig.calc.state().OperandCount, 2);
  // Each "1 +" adds one to the stuck count: 2 + 32765 = 32767, the largest int16_t.
  for (int i = 0; i < 32765; ++i) rig.Keys("1 +");
  ASSERT_EQ(rig.calc.state().OperandCount, std::numeric_limits<std::int16_t>::max());
  ASSERT_EQ(rig.calc.state().LastKeyKind, engine::KeyKind::OPS);
  // The "-" would take the count to 32768, which fails with error; the digit before it had already
  // set the kind to NUMS.
  rig.Keys("1 -");
  // The key stops at the count: the kind and the pending operator are not updated.
  EXPECT_EQ(rig.calc.state().OperandCount, std::numeric_limits<std::int16_t>::max());
  EXPECT_EQ(rig.calc.state().LastKeyKind, engine::KeyKind::NUMS);
  EXPECT_EQ(rig.calc.state().PendingOperator, engine::PendingOp::Plus);
  EXPECT_EQ(rig.calc.Label1(), "error");
  rig.Keys("AC");
  EXPECT_EQ(rig.calc.state().OperandCount, 0);
}

TEST(Operators, OverflowToInfinityFails) {
  Rig rig(kComma);
  MakeHugeNegativeDisplay(rig);
  // -1E308 collected, the same recalled from memory, multiplied: +inf.
  rig.Keys("M+ x MR");
  const std::string display = rig.calc.Readout();
  // The product fails at "=", keeping the display it had before and the count of 2.
  rig.Keys("=");
  EXPECT_EQ(rig.calc.Label1(), "error");
  EXPECT_EQ(rig.calc.Readout(), display);
  EXPECT_EQ(rig.calc.state().OperandCount, 2);
}

}  // namespace
}  // namespace enginetest
