// The operator keys "+", "-", "x", "÷" and the two "=" keys: operations run strictly in the
// order keyed, each operator completing the one pending before it, as on an adding machine.
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/calculator.h"
#include "numbers/format.h"
#include "numbers/text.h"

namespace engine {

namespace {

// The operator each of Operator(0) to Operator(5) leaves pending ("x" and "÷" as "*" and "/").
constexpr std::array kOperators = {PendingOp::Plus,   PendingOp::Minus,  PendingOp::Times,
                                   PendingOp::Divide, PendingOp::Equals, PendingOp::Equals};

// The largest result the display takes; negative results are never refused.
constexpr double kResultLimit = 9999999999.0;

}  // namespace

std::string Calculator::LiteralZero() const {
  // "0." reads as zero wherever "." is the decimal or the grouping separator. Elsewhere
  // (fr_FR groups with a narrow no-break space) it would not read as a number at all and the
  // next key would fail, so the zero is written with the locale's own separator.
  if (seps().decimal == "." || seps().group == ".") return "0.";
  return "0" + seps().decimal;
}

numbers::CalcValue Calculator::TrimmedFirstOperand() const {
  const std::string text = s_.FirstOperand.TextForm(seps());
  if (numbers::LastChar(text) == ",") {
    return numbers::CalcValue::Text(numbers::DropLastChar(text));
  }
  return s_.FirstOperand;
}

bool Calculator::CompleteOperation() {
  s_.SecondOperand = numbers::CalcValue::Text(s_.Readout);
  PrintIfOn(s_.SecondOperand, " ");

  const PendingOp op = s_.PendingOperator;
  if (op == PendingOp::Plus || op == PendingOp::Minus || op == PendingOp::Times || op == PendingOp::Divide) {
    const double a = s_.FirstOperand.ReadAsNumber(seps());
    const double b = s_.SecondOperand.ReadAsNumber(seps());
    double result = 0;
    if (op == PendingOp::Plus) {
      result = a + b;
    } else if (op == PendingOp::Minus) {
      result = a - b;
    } else if (op == PendingOp::Times) {
      result = a * b;
    } else {
      // A zero divisor is refused without "error": the key is undone and can be corrected.
      if (b == 0) {
        RestoreStatus();
        return false;
      }
      result = a / b;
    }
    s_.FirstOperand = numbers::CalcValue::Number(Finite(result));
  } else if (op == PendingOp::Equals) {
    s_.FirstOperand = numbers::CalcValue::Number(s_.SecondOperand.ReadAsNumber(seps()));
    s_.LastKeyKind = KeyKind::OPS;
  }

  if (s_.PendingOperator != PendingOp::Equals) PrintIfOn(TrimmedFirstOperand(), "=");

  if (numbers::CompareWithNumber(s_.FirstOperand, kResultLimit, seps()) > 0) {
    s_.FirstOperand = numbers::CalcValue::Whole(0);
    s_.Readout = Format(0, "#,###,###,##0.00");
    label1_ = "error";
  } else {
    s_.Readout = Format(s_.FirstOperand.ReadAsNumber(seps()), tape_.setting().AmountPattern());
  }
  s_.OperandCount = 1;
  return true;
}

void Calculator::Operator_Click(std::int16_t index) {
  if (index < 0 || index >= static_cast<std::int16_t>(kOperators.size())) return;
  const PendingOp c = kOperators[static_cast<std::size_t>(index)];
  Trapped([&] {
    Focus(platform::ControlId::Operator, index);
    MarkStatus();
    s_.AfterPercent = false;

    if (NumberInProgress()) {
      if (s_.OperandCount == std::numeric_limits<std::int16_t>::max()) {
        throw numbers::CalcFailure("operand count overflow");
      }
      s_.OperandCount = static_cast<std::int16_t>(s_.OperandCount + 1);
    }

    switch (s_.OperandCount) {
      case 0:
        if (c == PendingOp::Minus && s_.LastKeyKind != KeyKind::NEG && ReadDisplay() != 0) {
          s_.Readout.insert(0, "-");
          s_.LastKeyKind = KeyKind::NEG;
        }
        break;
      case 1: s_.FirstOperand = numbers::CalcValue::Text(s_.Readout); break;
      case 2:
        if (!CompleteOperation()) return;  // the focus stays on the pressed key
        break;
      default:
        // Only after a failure left the count past 2: nothing is collected until a reset,
        // a memory key or C sets it again.
        break;
    }

    if (s_.LastKeyKind != KeyKind::NEG) {
      s_.LastKeyKind = KeyKind::OPS;
      s_.PendingOperator = c;
    }
    if (!HasDecimal(s_.Readout) && ReadDisplay() == 0) s_.Readout = LiteralZero();
    if (s_.PendingOperator != PendingOp::Equals) {
      PrintIfOn(TrimmedFirstOperand(), Text(s_.PendingOperator));
    }
    FocusOperator5();
  });
}

}  // namespace engine
