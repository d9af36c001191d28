// The one-operand keys: square, cube, square root, reciprocal, sign change and percent.
#include <cmath>
#include <string>

#include "engine/calculator.h"
#include "numbers/format.h"

namespace engine {

void Calculator::ShowFunctionResult() {
  PrintIfOn(numbers::CalcValue::Text(s_.Readout), "=");
  s_.Readout = Format(ReadDisplay(), tape_.setting().AmountPattern());
  s_.LastKeyKind = KeyKind::DIGI;
  // The queued "=" completes the pending calculation once this key has returned.
  ports_.QueueKey(platform::QueuedKey::Equals);
}

void Calculator::PowerKey(int exponent) {
  Trapped([&] {
    const double x = ReadDisplay();
    // Negative values are raised too: the square of -3 is 9, the cube of -2 is -8. A square is
    // the one correctly rounded product x * x, the same in every build; the power function may
    // round a halfway product the other way (95400055 squared).
    const double power = exponent == 2 ? x * x : std::pow(x, exponent);
    s_.Readout = numbers::PlainNumberText(Finite(power), seps());
    ShowFunctionResult();
  });
}

void Calculator::quadrado_Click(std::int16_t /*index*/) { PowerKey(2); }

void Calculator::cubo_Click() { PowerKey(3); }

void Calculator::sqroot_Click() {
  Trapped([&] {
    const double x = ReadDisplay();
    if (x >= 0) {
      s_.Readout = numbers::PlainNumberText(std::sqrt(x), seps());
      ShowFunctionResult();
    } else {
      label1_ = "error";
    }
  });
}

void Calculator::INVERSE_Click(std::int16_t /*index*/) {
  Trapped([&] {
    const double x = ReadDisplay();
    if (x != 0) {
      s_.Readout = numbers::PlainNumberText(Finite(1 / x), seps());
      ShowFunctionResult();
    } else {
      label1_ = "error";
    }
  });
}

void Calculator::SINAL_Click(std::int16_t /*index*/) {
  Trapped([&] {
    s_.Readout = numbers::PlainNumberText(ReadDisplay() * -1, seps());
    // The tape shows the running value and its operator; the negated display enters the
    // calculation only when an operator reads it.
    PrintIfOn(s_.FirstOperand, Text(s_.PendingOperator));
  });
}

void Calculator::percent_Click(std::int16_t /*index*/) {
  Trapped([&] {
    PrintIfOn(numbers::CalcValue::Text(s_.Readout), "%");
    const double first = s_.FirstOperand.ReadAsNumber(seps());
    const double x = ReadDisplay();
    s_.Readout = numbers::PlainNumberText(Finite(Finite(first * x) / 100), seps());
    s_.AfterPercent = true;
    PrintIfOn(numbers::CalcValue::Text(s_.Readout), "=");
    if (s_.PendingOperator == PendingOp::Times || s_.PendingOperator == PendingOp::Divide) {
      s_.PendingOperator = PendingOp::Equals;
    }
  });
}

}  // namespace engine
