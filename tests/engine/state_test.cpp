// The calculator state as a whole: start-up, the decimal-mark test, the ten-character limit,
// the one-step snapshot and all clear.
#include <gtest/gtest.h>

#include "engine_rig.h"

namespace enginetest {
namespace {

using numbers::CalcValue;

TEST(StartUp, RestsAfterTheQueuedEquals) {
  for (const auto* seps : {&kComma, &kPoint, &kFrench}) {
    SCOPED_TRACE(seps->decimal);
    Rig rig(*seps);
    const engine::CalcState& s = rig.calc.state();
    EXPECT_EQ(s.Readout, "0" + seps->decimal + "00");
    EXPECT_EQ(s.LastKeyKind, engine::KeyKind::OPS);
    EXPECT_EQ(s.PendingOperator, engine::PendingOp::Equals);
    EXPECT_EQ(s.OperandCount, 0);
    EXPECT_FALSE(s.DecimalEntered);
    EXPECT_EQ(s.FirstOperand, CalcValue::Whole(0));
    EXPECT_EQ(s.SecondOperand, CalcValue::Whole(0));
    EXPECT_TRUE(s.MemoryValue.IsEmpty());
    EXPECT_EQ(s.lblmemoflag, "");
    EXPECT_EQ(rig.calc.Label1(), "");
    EXPECT_EQ(rig.tape.Text(), "");
    EXPECT_EQ(rig.ports.queuedLog, std::vector{platform::QueuedKey::Equals});
    ASSERT_FALSE(rig.ports.focus.empty());
    EXPECT_EQ(rig.ports.focus.back(), (platform::ControlRef{platform::ControlId::Operator, 5}));
    // The "=" snapshot holds the reset state.
    EXPECT_EQ(rig.calc.snapshot().PendingOperator, engine::PendingOp::Blank);
    EXPECT_EQ(rig.calc.snapshot().LastKeyKind, engine::KeyKind::NONE);
  }
}

TEST(StartUp, BeforeLoadShowsTheInitialCaption) {
  Rig rig(kComma, /*load=*/false);
  EXPECT_EQ(rig.calc.Readout(), "0.");
  EXPECT_EQ(rig.calc.Label1(), "");
  EXPECT_EQ(rig.calc.lblmemoflag(), "");
  EXPECT_TRUE(rig.calc.state().FirstOperand.IsEmpty());
}

TEST(StartUp, WholeNumberZeroBecomesTheLiteralZeroPoint) {
  // The zero text "0," ends with its separator, so the start-up "=" writes "0." in its place.
  Rig comma(kComma, false);
  comma.tape.Label4_Click(0);
  comma.calc.Form_Load();
  comma.Drain();
  EXPECT_EQ(comma.calc.Readout(), "0.");
  Rig point(kPoint, false);
  point.tape.Label4_Click(0);
  point.calc.Form_Load();
  point.Drain();
  EXPECT_EQ(point.calc.Readout(), "0.");
  // Where "." is no separator of the locale the zero keeps the locale's decimal separator.
  Rig fr(kFrench, false);
  fr.tape.Label4_Click(0);
  fr.calc.Form_Load();
  fr.Drain();
  EXPECT_EQ(fr.calc.Readout(), "0,");
  fr.Keys("-");
  EXPECT_EQ(fr.calc.Label1(), "");
}

struct DecimalCase {
  const char* text;
  bool expected;
};

TEST(HasDecimal, CommaLocaleLooksForTheComma) {
  const DecimalCase cases[] = {{"12,5", true}, {"1,234.00", true}, {"12,", false}, {"0,00,", false},
                               {"0.5", false}, {"125", false},     {"", false}};
  for (const auto* seps : {&kComma, &kFrench}) {
    Rig rig(*seps);
    for (const auto& c : cases) EXPECT_EQ(rig.calc.HasDecimal(c.text), c.expected) << c.text;
  }
}

TEST(HasDecimal, PointLocaleLooksForThePoint) {
  const DecimalCase cases[] = {{"12.5", true},   {"1.234,00", true}, {"1,234.00", true}, {"12.", false},
                               {"0.00.", false}, {"0,5", false},     {"125", false},     {"", false}};
  Rig rig(kPoint);
  for (const auto& c : cases) EXPECT_EQ(rig.calc.HasDecimal(c.text), c.expected) << c.text;
}

TEST(HasDecimal, OtherLocalesLookForTheirOwnSeparator) {
  const numbers::Separators arabic{"\u066B", "\u066C"};
  Rig rig(arabic);
  EXPECT_TRUE(rig.calc.HasDecimal("12\u066B5"));
  EXPECT_FALSE(rig.calc.HasDecimal("12\u066B"));
  EXPECT_FALSE(rig.calc.HasDecimal("12,5"));
  EXPECT_FALSE(rig.calc.HasDecimal("12.5"));
}

TEST(ReadoutFull, CountsCharactersNotBytes) {
  Rig rig(kComma);
  rig.Keys("123456789");
  EXPECT_EQ(rig.calc.Readout(), "123456789,");
  EXPECT_FALSE(rig.calc.ReadoutFull());
  rig.Keys("0");
  EXPECT_TRUE(rig.calc.ReadoutFull());

  // "12 345,60" is 9 characters but 11 bytes: it still takes two digits, then refuses.
  Rig fr(kFrench);
  fr.Keys("12345 . 6 M+ MR");
  EXPECT_EQ(fr.calc.Readout(), "12\u202F345,60");
  EXPECT_FALSE(fr.calc.ReadoutFull());
  fr.Keys("7 8 9");
  EXPECT_EQ(fr.calc.Readout(), "12\u202F345,6078");
  EXPECT_TRUE(fr.calc.ReadoutFull());
}

TEST(Snapshot, RestoreBringsBackTheMarkedValues) {
  Rig rig(kComma);
  rig.Keys("7 M+ 12 x 3");
  rig.calc.MarkStatus();
  const engine::CalcState marked = rig.calc.state();
  // Keys that take no snapshot change the display, the kind and the pending operator; the
  // snapshot holds copies, so it does not follow them.
  rig.Keys("% PI SIGN");
  EXPECT_NE(rig.calc.state(), marked);
  EXPECT_EQ(rig.calc.snapshot(), marked);
  for (int i = 0; i < 2; ++i) {
    rig.calc.RestoreStatus();
    EXPECT_EQ(rig.calc.state(), marked);
    EXPECT_EQ(rig.calc.snapshot(), marked);
  }
  // Each restore prints the restored first operand with its pending operator.
  const auto lines = rig.TapeLines();
  ASSERT_GE(lines.size(), 2U);
  EXPECT_EQ(lines[lines.size() - 1], ExpectedTape("12,00 *")[0]);
  EXPECT_EQ(lines[lines.size() - 2], ExpectedTape("12,00 *")[0]);
}

TEST(Snapshot, ResetAlsoSavesTheMemory) {
  Rig rig(kComma);
  rig.Keys("5 M+");
  const engine::CalcState before = rig.calc.snapshot();
  rig.calc.ResetStatus();
  engine::CalcState expected = before;
  expected.MemoryValue = rig.calc.state().MemoryValue;
  EXPECT_EQ(rig.calc.snapshot(), expected);
  EXPECT_EQ(rig.calc.state().MemoryValue, CalcValue::Number(5));
  EXPECT_EQ(rig.calc.lblmemoflag(), "M");
}

TEST(CancelEntry, Rows) {
  const Row rows[] = {
      // after start-up C goes back to the reset state that the "=" saved
      {.keys = "C", .display = "0,00", .tape = "0,00 _"},
      {.keys = "53 C", .display = "5,", .tape = "0,00 ="},
      {.keys = "53 C C", .display = "5,", .tape = "0,00 =; 0,00 ="},
      {.keys = "12 + 3 C C", .display = "12,", .tape = "12,00 +; 12,00 +; 12,00 +"},
      {.keys = "INV C", .display = "0,00", .tape = "0,00 _", .label1 = "error"},
      {.keys = "POFF 53 C", .display = "5,", .tape = ""},
      {.keys = "53 C", .display = "5.", .tape = "0.00 =", .seps = &kPoint},
  };
  for (const Row& row : rows) ExpectRow(row);
}

TEST(CancelEntry, AfterStartUpRestoresTheResetStateAsCE) {
  Rig rig(kComma);
  rig.Keys("C");
  const engine::CalcState& s = rig.calc.state();
  EXPECT_EQ(s.PendingOperator, engine::PendingOp::Blank);
  EXPECT_EQ(s.OperandCount, 0);
  EXPECT_EQ(s.LastKeyKind, engine::KeyKind::CE);
  EXPECT_EQ(rig.ports.focus.back(), (platform::ControlRef{platform::ControlId::Operator, 5}));
}

TEST(CancelEntry, RestoreLineTooLongShowsErrorButKeepsTheRestoredState) {
  // In four places a result of 11 integer digits has no room on the tape: the failing "="
  // leaves it in FirstOperand, the digit's snapshot keeps it, and C cannot print it.
  Rig rig(kComma);
  rig.Keys("D4 99999 x 999999 = 5");
  ASSERT_EQ(rig.calc.snapshot().FirstOperand, CalcValue::Number(99998900001.0));
  const engine::CalcState marked = rig.calc.snapshot();
  const std::string tapeBefore = rig.tape.Text();
  rig.Keys("C");
  EXPECT_EQ(rig.calc.Label1(), "error");
  // The rest of C is abandoned: the restored kind stays, so the next digit continues.
  EXPECT_EQ(rig.calc.state(), marked);
  EXPECT_EQ(rig.tape.Text(), tapeBefore);
}

TEST(AllClear, Rows) {
  const Row rows[] = {
      {.keys = "AC", .display = "0,00", .tape = "0,00 c"},
      {.keys = "POFF AC", .display = "0,00", .tape = ""},
      {.keys = "12 + 3 AC 5 + 1 =", .display = "6,00", .tape = "12,00 +; 0,00 c; 5,00 +; 1,00 _; 6,00 ="},
      {.keys = "5 M+ AC MR", .display = "5,00", .tape = "0,00 c", .memo = "M"},
      {.keys = "INV AC", .display = "0,00", .tape = "0,00 c"},
      {.keys = "D4 AC", .display = "0,0000", .tape = "0,0000 c"},
      {.keys = "D0 AC", .display = "0.", .tape = "0, c"},
      {.keys = "AC", .display = "0.00", .tape = "0.00 c", .seps = &kPoint},
      {.keys = "12 kBS", .display = "0,00", .tape = "0,00 c"},
  };
  for (const Row& row : rows) ExpectRow(row);
}

TEST(AllClear, ReturnsTheStartUpStateMemoryAside) {
  Rig fresh(kComma);
  Rig rig(kComma);
  rig.Keys("D4 99999 x 999999 = 7 M+ 3 ÷ 0 = SQRT D2 AC");
  engine::CalcState expected = fresh.calc.state();
  expected.MemoryValue = rig.calc.state().MemoryValue;
  expected.lblmemoflag = "M";
  EXPECT_EQ(rig.calc.state(), expected);
  EXPECT_EQ(rig.calc.Label1(), "");
  EXPECT_EQ(rig.ports.queuedLog.back(), platform::QueuedKey::Equals);
  EXPECT_EQ(rig.ports.focus.back(), (platform::ControlRef{platform::ControlId::Operator, 5}));
}

}  // namespace
}  // namespace enginetest
