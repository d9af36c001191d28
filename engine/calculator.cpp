#include "engine/calculator.h"

#include <cmath>

#include "numbers/format.h"
#include "numbers/text.h"

namespace engine {

Calculator::Calculator(tape::Tape& tape, platform::EnginePorts& ports) : tape_(tape), ports_(ports) {}

void Calculator::ResetStatus() {
  ++resets_;
  label1_.clear();
  // The only snapshot field the reset writes: a C right after all clear must not bring back
  // an older memory value.
  saved_.MemoryValue = s_.MemoryValue;
  s_.Readout = Format(0, tape_.setting().ZeroPattern());
  s_.FirstOperand = numbers::CalcValue::Whole(0);
  s_.SecondOperand = numbers::CalcValue::Whole(0);
  s_.DecimalEntered = false;
  s_.OperandCount = 0;
  s_.LastKeyKind = KeyKind::NONE;
  s_.PendingOperator = PendingOp::Blank;
  s_.AfterPercent = false;
}

void Calculator::MarkStatus() { saved_ = s_; }

void Calculator::RestoreStatus() {
  s_ = saved_;
  PrintIfOn(s_.FirstOperand, Text(s_.PendingOperator));
}

bool Calculator::ReadoutFull() const { return numbers::CharCount(s_.Readout) >= 11; }

bool Calculator::HasDecimal(const std::string& text) const {
  // The decimal mark of an entry is the locale's separator; one in the last place is the
  // separator an entry without decimals ends with, so it does not count.
  const std::string& mark = seps().decimal;
  if (numbers::LastChar(text) == mark) return false;
  return text.find(mark) != std::string::npos;
}

bool Calculator::NumberInProgress() const { return s_.LastKeyKind == KeyKind::DIGI || s_.LastKeyKind == KeyKind::NUMS; }

KeyKind Calculator::EntryKind() const { return s_.AfterPercent ? KeyKind::OPS : s_.LastKeyKind; }

bool Calculator::EntryInProgress() const {
  const KeyKind kind = EntryKind();
  return kind == KeyKind::DIGI || kind == KeyKind::NUMS;
}

bool Calculator::IsForeignMark(std::string_view ch) const { return (ch == "," || ch == ".") && ch != seps().decimal; }

double Calculator::ReadDisplay() const { return numbers::ReadNumber(s_.Readout, seps()); }

std::string Calculator::Format(double value, std::string_view pattern) const {
  return numbers::FormatPattern(value, pattern, seps());
}

void Calculator::Focus(platform::ControlId id, std::int16_t index) { ports_.SetFocus(platform::ControlRef{id, index}); }

void Calculator::FocusOperator5() { Focus(platform::ControlId::Operator, 5); }

double Calculator::Finite(double value) {
  if (!std::isfinite(value)) throw numbers::CalcFailure("arithmetic overflow");
  return value;
}

void Calculator::PrintIfOn(const numbers::CalcValue& value, std::string_view symbol) {
  if (tape_.PrinterOn()) tape_.PrintTapeLine(value, symbol);
}

}  // namespace engine
