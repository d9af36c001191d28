// The memory keys, the recall bound and the "M" indicator.
#include <gtest/gtest.h>

#include "engine_rig.h"

namespace enginetest {
namespace {

using numbers::CalcValue;
using platform::ControlRef;

// Each row keys a sequence and checks the readout, the error label, the tape and the memory flag.
// A memory of 10000000000 is refused on recall with "error" and a zero display in every decimal
// setting, while -19999999998 from two M- is shown. C restores the memory with the rest of the
// snapshot, so after 5 M+ 3 M+ C the recall gives 5, not 8, and the flag follows it. A recalled
// value stays open to digits: 7 M+ MR 5 shows "75,".
TEST(Memory, Rows) {
  const Row rows[] = {
      {.keys = "5 M+", .display = "5,", .memo = "M"},
      {.keys = "5 M+ M-", .display = "5,", .memo = " "},
      {.keys = "5 M+ MC", .display = "5,", .memo = " "},
      {.keys = "5 M- MR", .display = "-5,00", .memo = "M"},
      {.keys = "9999999999 M+ MR", .display = "9.999.999.999,00", .memo = "M"},
      {.keys = "9999999999 M+ 1 M+ MR", .display = "0,00", .label1 = "error", .memo = "M"},
      {.keys = "D4 9999999999 M+ 1 M+ MR", .display = "0,00", .label1 = "error", .memo = "M"},
      {.keys = "D0 9999999999 M+ 1 M+ MR", .display = "0,00", .label1 = "error", .memo = "M"},
      {.keys = "9999999999 M- M- MR", .display = "-19.999.999.998,00", .memo = "M"},
      {.keys = "MR", .display = "0,00", .memo = " "},
      {.keys = "D4 MR", .display = "0,0000", .memo = " "},
      {.keys = "D0 MR", .display = "0,", .memo = " "},
      {.keys = "5 M+ AC 3 M+ MR", .display = "8,00", .tape = "0,00 c", .memo = "M"},
      {.keys = "5 M+ C", .display = "5,", .tape = "0,00 =", .memo = ""},
      {.keys = "5 M+ 3 M+ C MR", .display = "5,00", .tape = "0,00 =", .memo = "M"},
      {.keys = "7 M+ AC 2 + MR =", .display = "9,00", .tape = "0,00 c; 2,00 +; 7,00 _; 9,00 =", .memo = "M"},
      {.keys = "7 M+ MR 5", .display = "75,", .memo = "M"},
      {.keys = "5 . 5 M+ MR 7", .display = "5,507", .memo = "M"},
      {.keys = "9999999999 M+ 1 M+ MR", .display = "0.00", .label1 = "error", .memo = "M", .seps = &kPoint},
      {.keys = "1234 . 5 M+ MR", .display = "1,234.50", .memo = "M", .seps = &kPoint},
  };
  for (const Row& row : rows) ExpectRow(row);
}

TEST(Memory, KeysSetTheCountAndKind) {
  Rig rig(kComma);
  rig.Keys("5 M+");
  EXPECT_EQ(rig.calc.state().OperandCount, 1);
  EXPECT_EQ(rig.calc.state().LastKeyKind, engine::KeyKind::OPS);
  EXPECT_EQ(rig.calc.state().MemoryValue, CalcValue::Number(5));
  // Focus ends on operator control 5, the control that start-up also focuses.
  EXPECT_EQ(rig.ports.focus.back(), (ControlRef{platform::ControlId::Operator, 5}));
  rig.Keys("MR");
  EXPECT_EQ(rig.calc.state().LastKeyKind, engine::KeyKind::NUMS);
  rig.Keys("MC");
  EXPECT_EQ(rig.calc.state().MemoryValue, CalcValue::Whole(0));
  EXPECT_EQ(rig.calc.state().LastKeyKind, engine::KeyKind::OPS);

  // A refused recall keeps the memory and still counts as an entered number.
  Rig big(kComma);
  // 9999999999 plus 1 is stored, and the recall that refuses to show it still sets the kind and
  // the count.
  big.Keys("9999999999 M+ 1 M+ MR");
  EXPECT_EQ(big.calc.state().MemoryValue, CalcValue::Number(10000000000.0));
  EXPECT_EQ(big.calc.state().LastKeyKind, engine::KeyKind::NUMS);
  EXPECT_EQ(big.calc.state().OperandCount, 1);
}

TEST(Memory, UnreadableDisplayFails) {
  Rig rig(kComma);
  // MR shows the grouped form and BS leaves "1,234,5", whose two commas no longer read as a number
  // in this locale.
  rig.Keys("1234 . 5 M+ MR BS");
  ASSERT_EQ(rig.calc.Readout(), "1,234,5");
  rig.Keys("M+");
  EXPECT_EQ(rig.calc.Label1(), "error");
  // The failed M+ leaves the stored 1234.5 untouched.
  EXPECT_EQ(rig.calc.state().MemoryValue, CalcValue::Number(1234.5));
  // What the key did before the failure stays done.
  EXPECT_EQ(rig.calc.state().LastKeyKind, engine::KeyKind::OPS);
  EXPECT_EQ(rig.calc.state().OperandCount, 1);
}

TEST(Memory, OverflowToInfinityFails) {
  Rig rig(kComma);
  MakeHugeNegativeDisplay(rig);
  // SIGN makes the huge negative display positive, and this first M+ stores it without error.
  rig.Keys("SIGN M+");
  ASSERT_EQ(rig.calc.Label1(), "");
  const CalcValue memory = rig.calc.state().MemoryValue;
  // Adding the same value again overflows to infinity; the memory and its "M" flag are kept.
  rig.Keys("M+");
  EXPECT_EQ(rig.calc.Label1(), "error");
  EXPECT_EQ(rig.calc.state().MemoryValue, memory);
  EXPECT_EQ(rig.calc.lblmemoflag(), "M");
}

}  // namespace
}  // namespace enginetest
