#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "numbers/separators.h"

namespace numbers {

/// The tagged value held by the calculator's operands and memory: empty, a 16-bit signed whole
/// number, a double, or a text. Values are copied, never shared.
class CalcValue {
 public:
  using Storage = std::variant<std::monostate, std::int16_t, double, std::string>;

  /// Creates the empty value.
  CalcValue() = default;
  /// Creates a 16-bit whole number.
  static CalcValue Whole(std::int16_t n) { return CalcValue(Storage(n)); }
  /// Creates a double.
  static CalcValue Number(double d) { return CalcValue(Storage(d)); }
  /// Creates a text.
  static CalcValue Text(std::string s) { return CalcValue(Storage(std::move(s))); }

  /// Whether the value is the empty one.
  bool IsEmpty() const { return std::holds_alternative<std::monostate>(v_); }

  /// Reads the value as a number: empty gives 0, numbers give themselves, a text is read with
  /// ReadNumber. Raises CalcFailure for a text that does not read as a number.
  double ReadAsNumber(const Separators& seps) const;

  /// Returns the text form: "" for empty, the digits (and sign) of a whole number, the plain
  /// number text of a double, a text itself.
  std::string TextForm(const Separators& seps) const;

  /// Structural equality: same kind and same content.
  bool operator==(const CalcValue&) const = default;

 private:
  explicit CalcValue(Storage v) : v_(std::move(v)) {}
  Storage v_;
};

/// Compares a value with a number the calculator's way (a text is read as a number first):
/// returns a negative number, zero or a positive number. Raises CalcFailure for an unreadable text.
int CompareWithNumber(const CalcValue& value, double number, const Separators& seps);

}  // namespace numbers
