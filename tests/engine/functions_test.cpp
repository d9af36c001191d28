// The one-operand keys and the result step that ends square, cube, square root and 1/x.
#include <gtest/gtest.h>

#include "engine_rig.h"

namespace enginetest {
namespace {

using platform::ControlRef;

TEST(Functions, CommaLocale) {
  const Row rows[] = {
      // negative values are raised too
      {.keys = "3 SIGN SQ", .display = "9,00", .tape = "0,00 =; 9,00 ="},
      {.keys = "2 SIGN CUBE", .display = "-8,00", .tape = "0,00 =; -8,00 ="},
      {.keys = "2 CUBE", .display = "8,00", .tape = "8,00 ="},
      {.keys = "1234 + 0 = SQ",
       .display = "1.522.756,00",
       .tape = "1.234,00 +; 0,00 _; 1.234,00 =; 1.522.756,00 =; 1.522.756,00 _"},
      {.keys = "9999999999 SQ", .display = "9,999999998E+19", .tape = "", .label1 = "error"},
      {.keys = "0 + SQRT", .display = "0,00", .tape = "0,00 +; 0,00 =; 0,00 _; 0,00 ="},
      {.keys = "4 SIGN SQRT", .display = "-4", .tape = "0,00 =", .label1 = "error"},
      {.keys = "16 SQRT", .display = "4,00", .tape = "4,00 ="},
      {.keys = "INV", .display = "0,00", .tape = "", .label1 = "error"},
      {.keys = "4 INV", .display = "0,25", .tape = "0,25 ="},
      {.keys = "5 SIGN", .display = "-5", .tape = "0,00 ="},
      {.keys = "1234 + 0 = SIGN SIGN",
       .display = "1234",
       .tape = "1.234,00 +; 0,00 _; 1.234,00 =; 1.234,00 =; 1.234,00 ="},
      {.keys = "200 x 5 %", .display = "10", .tape = "200,00 *; 5,00 %; 10,00 ="},
      {.keys = "200 x 5 % =", .display = "10,00", .tape = "200,00 *; 5,00 %; 10,00 =; 10,00 _"},
      {.keys = "200 ÷ 5 % =", .display = "10,00", .tape = "200,00 /; 5,00 %; 10,00 =; 10,00 _"},
      {.keys = "200 + 5 % =", .display = "210,00", .tape = "200,00 +; 5,00 %; 10,00 =; 10,00 _; 210,00 ="},
      {.keys = "200 - 5 % =", .display = "190,00", .tape = "200,00 -; 5,00 %; 10,00 =; 10,00 _; 190,00 ="},
      {.keys = "AC 5 %", .display = "0", .tape = "0,00 c; 5,00 %; 0,00 ="},
      {.keys = "POFF 40 SQ", .display = "1.600,00", .tape = ""},
      // 95400055² = 9101170494003025 lies halfway between two doubles: the product rounds to
      // the even one, ...024
      {.keys = "POFF 95400055 SQ", .display = "9.101.170.494.003.020,00", .tape = ""},
      {.keys = "D4 2 SQRT", .display = "1,4142", .tape = "1,4142 ="},
      {.keys = "D0 7 SQ", .display = "49,", .tape = "49, ="},
  };
  for (const Row& row : rows) ExpectRow(row);
}

TEST(Functions, OtherLocales) {
  const Row rows[] = {
      {.keys = "4 INV", .display = "0.25", .tape = "0.25 =", .seps = &kPoint},
      {.keys = "1234 + 0 = SQ",
       .display = "1,522,756.00",
       .tape = "1,234.00 +; 0.00 _; 1,234.00 =; 1,522,756.00 =; 1,522,756.00 _",
       .seps = &kPoint},
      {.keys = "200 x 5 %", .display = "10", .tape = "200.00 *; 5.00 %; 10.00 =", .seps = &kPoint},
      {.keys = "1234 + 0 = SQ",
       .display = "1\u202F522\u202F756,00",
       .tape = "1\u202F234,00 +; 0,00 _; 1\u202F234,00 =; 1\u202F522\u202F756,00 =; "
               "1\u202F522\u202F756,00 _",
       .seps = &kFrench},
  };
  for (const Row& row : rows) ExpectRow(row);
}

// Right after percent the entry keys start a new number, as after an operator; the percentage
// itself still counts as the entered number for the next "=" or operator.
TEST(Functions, EntryKeysAfterPercentStartANewNumber) {
  const Row rows[] = {
      {.keys = "85 x 15 % 4 0 =", .display = "40,00", .tape = "85,00 *; 15,00 %; 12,75 =; 40,00 _"},
      {.keys = "200 + 5 % 3 =", .display = "203,00", .tape = "200,00 +; 5,00 %; 10,00 =; 3,00 _; 203,00 ="},
      {.keys = "85 x 15 % . 5", .display = "0,5", .tape = nullptr},
      {.keys = "85 x 15 % k, 5", .display = "0,5", .tape = nullptr},
      {.keys = "85 x 15 % k. 5 =", .display = "0,50", .tape = nullptr},
      {.keys = "85 x 15 % BS", .display = "12,75", .tape = nullptr},
      {.keys = "85 x 15 % BS 4", .display = "4,", .tape = nullptr},
      {.keys = "85 x 15 % C 4", .display = "4,", .tape = nullptr},
      // a negative percentage: the next digit does not take its sign
      {.keys = "85 SIGN x 15 % 4", .display = "4,", .tape = nullptr},
      // the mark goes with the next operator: "=" then a digit as ever
      {.keys = "200 x 5 % = 7", .display = "7,", .tape = nullptr},
      // "MR" then a digit still continues the recalled amount
      {.keys = "5 M+ AC MR 7", .display = "57,", .tape = nullptr, .memo = "M"},
      {.keys = "85 x 15 % 4 0 =", .display = "40.00", .tape = nullptr, .seps = &kPoint},
      {.keys = "85 x 15 % . 5", .display = "0.5", .tape = nullptr, .seps = &kPoint},
      {.keys = "85 x 15 % k, 5", .display = "0.5", .tape = nullptr, .seps = &kPoint},
      {.keys = "85 x 15 % BS", .display = "12.75", .tape = nullptr, .seps = &kPoint},
      {.keys = "85 x 15 % 4 0 =", .display = "40,00", .tape = nullptr, .seps = &kFrench},
      {.keys = "8500 x 15 % 4 0 0 0 =", .display = "4\u202F000,00", .tape = nullptr, .seps = &kFrench},
      {.keys = "85 x 15 % k, 5", .display = "0,5", .tape = nullptr, .seps = &kFrench},
  };
  for (const Row& row : rows) ExpectRow(row);
}

// The mark that percent leaves is part of the snapshot: C returns to it.
TEST(Functions, PercentMarkIsPartOfTheSnapshot) {
  Rig rig;
  rig.Keys("85 x 15 % 4");
  EXPECT_TRUE(rig.calc.snapshot().AfterPercent);
  EXPECT_FALSE(rig.calc.state().AfterPercent);
  rig.Keys("C");
  EXPECT_TRUE(rig.calc.state().AfterPercent);
  EXPECT_EQ(rig.calc.Readout(), "12,75");
}

// Failures in every function key show "error" and keep what the key had already done.
TEST(Functions, FailuresShowError) {
  const Row rows[] = {
      // a display that does not read as a number (two separators after backspace)
      {.keys = "1234 . 5 M+ MR BS SQ", .display = "1,234,5", .label1 = "error", .memo = "M"},
      {.keys = "1234 . 5 M+ MR BS CUBE", .display = "1,234,5", .label1 = "error", .memo = "M"},
      {.keys = "1234 . 5 M+ MR BS SQRT", .display = "1,234,5", .label1 = "error", .memo = "M"},
      {.keys = "1234 . 5 M+ MR BS INV", .display = "1,234,5", .label1 = "error", .memo = "M"},
      {.keys = "1234 . 5 M+ MR BS SIGN", .display = "1,234,5", .label1 = "error", .memo = "M"},
      // percent prints the unreadable display before it reads it: nothing is printed
      {.keys = "1234 . 5 M+ MR BS %", .display = "1,234,5", .label1 = "error", .memo = "M"},
      // tape lines that do not fit
      {.keys = "POFF 9999999999 CUBE PON SQRT", .display = "999999999850000", .tape = "", .label1 = "error"},
      {.keys = "POFF 9999999999 CUBE PON %",
       .display = "999.999.999.700.000.000.000.000.000.000,00",
       .tape = "",
       .label1 = "error"},
      {.keys = "POFF 9999999999 SQ PON SIGN", .display = "-9,999999998E+19", .tape = "", .label1 = "error"},
  };
  for (const Row& row : rows) ExpectRow(row);
}

TEST(Functions, OverflowToInfinityFails) {
  for (const char* key : {"SQ", "CUBE", "%"}) {
    SCOPED_TRACE(key);
    Rig rig(kComma);
    MakeHugeNegativeDisplay(rig);
    rig.Keys("x");  // the huge value becomes the first operand, for percent
    const std::string display = rig.calc.Readout();
    rig.Keys(key);
    EXPECT_EQ(rig.calc.Label1(), "error");
    EXPECT_EQ(rig.calc.Readout(), display);
  }
}

TEST(Functions, ResultStepRewritesTheDisplayAndQueuesEquals) {
  for (bool printer : {true, false}) {
    Rig rig(kComma);
    if (!printer) rig.Keys("POFF");
    rig.Keys("1234 .");
    rig.ports.focus.clear();
    const engine::CalcState snapshot = rig.calc.snapshot();
    rig.calc.quadrado_Click(1);  // not drained yet
    EXPECT_EQ(rig.calc.Readout(), "1.522.756,00");
    EXPECT_EQ(rig.calc.state().LastKeyKind, engine::KeyKind::DIGI);
    EXPECT_EQ(rig.calc.snapshot(), snapshot);
    EXPECT_TRUE(rig.ports.focus.empty());
    EXPECT_EQ(rig.ports.keys.units, u"=");
    EXPECT_EQ(rig.TapeLines().size(), printer ? 1U : 0U);
    // The queued "=" takes its own snapshot and moves the focus through the "=" key.
    rig.Drain();
    EXPECT_EQ(rig.calc.snapshot().Readout, "1.522.756,00");
    EXPECT_EQ(rig.ports.focus,
              (std::vector<ControlRef>{{platform::ControlId::Operator, 4}, {platform::ControlId::Operator, 5}}));
    EXPECT_EQ(rig.calc.state().LastKeyKind, engine::KeyKind::OPS);
  }
}

TEST(Functions, RefusedOperandsQueueNothing) {
  for (const char* keys : {"INV", "4 SIGN SQRT", "9999999999 SQ"}) {
    SCOPED_TRACE(keys);
    Rig rig(kComma);
    rig.Keys(keys);
    EXPECT_EQ(rig.ports.queuedLog.size(), 1U);  // only the start-up "="
    EXPECT_EQ(rig.calc.Label1(), "error");
  }
}

TEST(Functions, SignAndPercentTouchOnlyTheDisplayAndPending) {
  Rig rig(kComma);
  rig.Keys("200 x 5");
  engine::CalcState expected = rig.calc.state();
  rig.Keys("SIGN");
  expected.Readout = "-5";
  EXPECT_EQ(rig.calc.state(), expected);
  rig.Keys("%");
  expected.Readout = "-10";
  expected.PendingOperator = engine::PendingOp::Equals;
  expected.AfterPercent = true;
  EXPECT_EQ(rig.calc.state(), expected);
  EXPECT_EQ(rig.TapeLines(), ExpectedTape("200,00 *; 200,00 *; -5,00 %; -10,00 ="));
}

}  // namespace
}  // namespace enginetest
