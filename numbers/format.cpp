/*
 * Turns doubles into display text and reads such text back, using the locale's separators.
 * FormatPattern parses a pattern into a shape, rounds the magnitude to the pattern's decimals with
 * ScaledDigits, then writes the sign, the optionally grouped integer part, the decimal separator
 * and the padded decimals. PlainNumberText writes at most 15 significant digits with the locale's
 * decimal separator and an "E" exponent. TryReadNumber accepts that form, grouped forms and
 * surrounding blanks; ReadNumber turns its refusal into a CalcFailure.
 */
#include "numbers/format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

#include "numbers/failure.h"

namespace numbers {
namespace {

constexpr int kSignificantDigits = 15;

// A pattern taken apart: a literal prefix, the minimum count of integer digits, grouping, and
// the count of decimals. The decimal separator is always written.
struct PatternShape {
  std::string_view prefix;
  int minIntegerDigits = 0;
  bool grouped = false;
  int decimals = 0;
};

// Only a leading "-" becomes the prefix. The '0's before '.' set the minimum integer digits, a ','
// anywhere there turns on grouping, and the '0's after '.' count the decimals: "#,###,###,##0.00"
// gives 1 digit, grouped, 2 decimals.
PatternShape ParsePattern(std::string_view pattern) {
  PatternShape shape;
  if (!pattern.empty() && pattern.front() == '-') {
    shape.prefix = pattern.substr(0, 1);
    pattern.remove_prefix(1);
  }
  const std::size_t point = pattern.find('.');
  const std::string_view integer = pattern.substr(0, point);
  shape.minIntegerDigits = static_cast<int>(std::count(integer.begin(), integer.end(), '0'));
  shape.grouped = integer.find(',') != std::string_view::npos;
  if (point != std::string_view::npos) {
    const std::string_view fraction = pattern.substr(point + 1);
    shape.decimals = static_cast<int>(std::count(fraction.begin(), fraction.end(), '0'));
  }
  return shape;
}

// Adds one to a string of decimal digits.
void IncrementDigits(std::string& digits) {
  // Carries from the right: "199" becomes "200", and an all-nines "99" gains a leading '1' to
  // become "100".
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return;
    }
    *it = '0';
  }
  digits.insert(digits.begin(), '1');
}

// The magnitude of a finite value, rounded halves away from zero to `decimals` places from its
// 15-significant-digit decimal form, as a string of digits scaled by 10^decimals.
std::string ScaledDigits(double magnitude, int decimals) {
  if (magnitude == 0.0) return "0";
  std::array<char, 64> buf{};
  // Scientific form with 14 digits after the point gives 15 significant digits: 1234.5 becomes
  // "1.23450000000000e+03", so digits is "123450000000000" and the exponent is 3.
  const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), magnitude, std::chars_format::scientific,
                                 kSignificantDigits - 1);
  const std::string_view text(buf.data(), static_cast<std::size_t>(res.ptr - buf.data()));
  const std::size_t e = text.find('e');
  std::string digits;
  for (char c : text.substr(0, e)) {
    if (c != '.') digits.push_back(c);
  }
  int exponent = 0;
  std::string_view exp = text.substr(e + 1);
  if (!exp.empty() && exp.front() == '+') exp.remove_prefix(1);
  std::from_chars(exp.data(), exp.data() + exp.size(), exponent);

  // digits * 10^(exponent - 14) is the value; scale it by 10^decimals.
  const int shift = exponent - (kSignificantDigits - 1) + decimals;
  // With exponent 3 and 2 decimals, shift is 3 - 14 + 2 = -9. Nine digits go, leaving "123450",
  // which is 1234.50 scaled by 100.
  if (shift >= 0) return digits + std::string(static_cast<std::size_t>(shift), '0');
  const int drop = -shift;
  // Dropping more digits than there are means the value is below a tenth of the last kept place,
  // so it rounds to zero.
  if (drop > static_cast<int>(digits.size())) return "0";
  // Only the first dropped digit decides the rounding. For 0.5 with 0 decimals, drop is 15 and
  // that digit is '5', so "" becomes "0" and then "1".
  const bool roundUp = digits[digits.size() - static_cast<std::size_t>(drop)] >= '5';
  digits.resize(digits.size() - static_cast<std::size_t>(drop));
  if (digits.empty()) digits = "0";
  if (roundUp) IncrementDigits(digits);
  return digits;
}

bool StartsWith(std::string_view text, std::size_t at, std::string_view what) {
  // An empty separator never matches, so a locale without grouping skips nothing.
  return !what.empty() && text.substr(at, what.size()) == what;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string FormatPattern(double value, std::string_view pattern, const Separators& seps) {
  const PatternShape shape = ParsePattern(pattern);
  // Infinity and NaN keep only the prefix before "Inf", "-Inf" or "NaN".
  if (!std::isfinite(value)) return std::string(shape.prefix) + PlainNumberText(value, seps);

  const std::string scaled = ScaledDigits(std::fabs(value), shape.decimals);
  // A negative value that rounds to zero gets no minus sign: -0.001 with 2 decimals writes "0.00".
  const bool isZero = scaled.find_first_not_of('0') == std::string::npos;
  const auto decimals = static_cast<std::size_t>(shape.decimals);
  // the digits before the last `decimals` are the integer part, without its leading zeros
  const std::size_t integerEnd = scaled.size() > decimals ? scaled.size() - decimals : 0;
  std::size_t integerBegin = 0;
  while (integerBegin < integerEnd && scaled[integerBegin] == '0') ++integerBegin;
  const std::string_view integer(scaled.data() + integerBegin, integerEnd - integerBegin);
  const std::size_t fractionDigits = scaled.size() - integerEnd;

  std::string out;
  out.reserve(shape.prefix.size() + 2 + integer.size() * (1 + seps.group.size()) + seps.decimal.size() + decimals);
  out += shape.prefix;
  if (value < 0 && !isZero) out += '-';
  if (integer.empty()) {
    // An empty integer part is written as "0" only when the pattern asks for an integer digit;
    // otherwise the text starts at the separator.
    if (shape.minIntegerDigits > 0) out += '0';
  } else if (shape.grouped) {
    for (std::size_t i = 0; i < integer.size(); ++i) {
      // Groups of three counted from the right: "1234567" becomes "1,234,567" with the locale's
      // group separator.
      if (i > 0 && (integer.size() - i) % 3 == 0) out += seps.group;
      out += integer[i];
    }
  } else {
    out += integer;
  }
  // The separator is written even with zero decimals, so 5 with pattern "0" gives "5" followed by
  // the decimal separator.
  out += seps.decimal;
  out.append(decimals - fractionDigits, '0');
  out.append(scaled, integerEnd, fractionDigits);
  return out;
}

std::string PlainNumberText(double value, const Separators& seps) {
  // Both zeros give "0", with no sign and no decimal separator.
  if (value == 0.0) return "0";
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Inf" : "Inf";
  std::array<char, 64> buf{};
  // General format with 15 significant digits drops trailing zeros and switches to an exponent for
  // large or small values: 1e20 comes out as "1E+20".
  const auto res =
      std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::general, kSignificantDigits);
  std::string out;
  for (const char* p = buf.data(); p != res.ptr; ++p) {
    if (*p == '.') {
      out += seps.decimal;
    } else if (*p == 'e') {
      out += 'E';
    } else {
      out += *p;
    }
  }
  return out;
}

std::optional<double> TryReadNumber(std::string_view text, const Separators& seps) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);

  std::string plain;  // the number in C notation, for from_chars
  std::size_t i = 0;
  bool negative = false;
  if (text[i] == '-' || text[i] == '+') {
    negative = text[i] == '-';
    ++i;
  }
  bool anyDigit = false;
  bool inFraction = false;
  int integerDigits = 0;
  while (i < text.size()) {
    if (IsDigit(text[i])) {
      plain.push_back(text[i]);
      anyDigit = true;
      // Counts the integer digits after any leading zeros; the out-of-range case below uses the
      // count to tell overflow from underflow.
      if (!inFraction && (text[i] != '0' || integerDigits > 0)) ++integerDigits;
      ++i;
    } else if (!inFraction && StartsWith(text, i, seps.decimal)) {
      plain.push_back('.');
      inFraction = true;
      i += seps.decimal.size();
    } else if (!inFraction && StartsWith(text, i, seps.group)) {
      i += seps.group.size();
    } else {
      break;
    }
  }
  if (!anyDigit) return std::nullopt;

  long exponent = 0;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool expNegative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
      expNegative = text[i] == '-';
      ++i;
    }
    const std::size_t start = i;
    while (i < text.size() && IsDigit(text[i])) {
      // The exponent stops growing once it passes 100000, so a long exponent cannot overflow the
      // long; such a value is out of range anyway.
      if (exponent < 100000) exponent = exponent * 10 + (text[i] - '0');
      ++i;
    }
    if (i == start) return std::nullopt;
    if (expNegative) exponent = -exponent;
    plain += 'e';
    plain += std::to_string(exponent);
  }
  if (i != text.size()) return std::nullopt;

  double value = 0.0;
  const auto res = std::from_chars(plain.data(), plain.data() + plain.size(), value);
  // Out of range with a magnitude of at least one is an overflow: "1E400" gives 1 + 400 > 0 and
  // does not read, while "1E-400" reads as zero.
  if (res.ec == std::errc::result_out_of_range) {
    // Too small to hold reads as zero; too large to hold does not read at all.
    if (integerDigits + exponent > 0) return std::nullopt;
    value = 0.0;
  } else if (res.ec != std::errc() || res.ptr != plain.data() + plain.size()) {
    return std::nullopt;
  }
  return negative ? -value : value;
}

double ReadNumber(std::string_view text, const Separators& seps) {
  if (auto v = TryReadNumber(text, seps)) return *v;
  // The failure text quotes the input as given, blanks included.
  throw CalcFailure("not a number: \"" + std::string(text) + "\"");
}

}  // namespace numbers
