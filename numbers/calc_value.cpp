/*
 * Reads and writes the operands' tagged values by visiting the variant. Each alternative maps to a
 * number or a text, and a text is read in the given separators. CompareWithNumber is built on that
 * reading, so an unreadable text makes it raise CalcFailure from ReadNumber.
 */
#include "numbers/calc_value.h"

#include <string>

#include "numbers/format.h"

namespace numbers {

double CalcValue::ReadAsNumber(const Separators& seps) const {
  struct Reader {
    const Separators& seps;
    double operator()(std::monostate) const { return 0.0; }
    double operator()(std::int16_t n) const { return n; }
    double operator()(double d) const { return d; }
    double operator()(const std::string& s) const { return ReadNumber(s, seps); }
  };
  return std::visit(Reader{seps}, v_);
}

std::string CalcValue::TextForm(const Separators& seps) const {
  struct Writer {
    const Separators& seps;
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(std::int16_t n) const { return std::to_string(n); }
    std::string operator()(double d) const { return PlainNumberText(d, seps); }
    std::string operator()(const std::string& s) const { return s; }
  };
  return std::visit(Writer{seps}, v_);
}

// A NaN reading is neither less nor greater than the number, so it compares as equal and returns
// 0.
int CompareWithNumber(const CalcValue& value, double number, const Separators& seps) {
  const double v = value.ReadAsNumber(seps);
  if (v < number) return -1;
  if (v > number) return 1;
  return 0;
}

}  // namespace numbers
