// The memory keys M+, M-, MR and MC and the "M" indicator.
#include <cmath>
#include <string>

#include "engine/calculator.h"
#include "numbers/format.h"

namespace engine {

namespace {

// The largest value MR puts in the display.
constexpr double kRecallLimit = 9999999999.0;

}  // namespace

void Calculator::MemoKey_Click(std::int16_t index) {
  if (index < 0 || index > 3) return;
  Trapped([&] {
    MarkStatus();
    s_.AfterPercent = false;
    s_.OperandCount = 1;
    s_.LastKeyKind = KeyKind::OPS;
    switch (index) {
      case 0:
      case 1: {
        const double memory = s_.MemoryValue.ReadAsNumber(seps());
        const double x = ReadDisplay();
        s_.MemoryValue = numbers::CalcValue::Number(Finite(index == 0 ? memory + x : memory - x));
        break;
      }
      case 2: {
        // The recall goes through the plain number text, so it shows at most 15 digits.
        const std::string t = numbers::PlainNumberText(s_.MemoryValue.ReadAsNumber(seps()), seps());
        s_.LastKeyKind = KeyKind::NUMS;
        const double recalled = numbers::ReadNumber(t, seps());
        if (recalled > kRecallLimit) {
          s_.Readout = Format(0, "#,###,###,##0.00");
          label1_ = "error";
        } else {
          s_.Readout = Format(recalled, tape_.setting().AmountPattern());
        }
        break;
      }
      default: s_.MemoryValue = numbers::CalcValue::Whole(0); break;
    }
    s_.lblmemoflag = numbers::CompareWithNumber(s_.MemoryValue, 0, seps()) != 0 ? "M" : " ";
    FocusOperator5();
  });
}

}  // namespace engine
