#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "numbers/separators.h"

namespace numbers {

/// Formats a value with one of the calculator's patterns, writing "." as the decimal separator
/// and "," as the grouping separator of `seps`:
///   "0.00", "0.0000", "0."          at least one integer digit, 2/4/no decimals, D always written
///   ".00", ".0000", "."             no integer digit for |value| < 1 (".00" of 0 is D "00")
///   "-0.00", "-0.0000", "-0."       a literal minus sign in front
///   "#,###,###,##0.00", "#,###,###,##0.0000", "#,###,###,##0."   grouped in threes, the
///                                   integer part written in full however long it is
/// Rounding takes the value's decimal form of at most 15 significant digits and rounds it
/// halves away from zero (1.005 -> 1.01, 2.675 -> 2.68, -7.125 -> -7.13); a value that rounds
/// to zero has no minus sign (the literal "-" of a pattern is always written). Never fails.
std::string FormatPattern(double value, std::string_view pattern, const Separators& seps);

/// Returns the plain number text of a double: printf's "%.15G" with "." replaced by D, no
/// grouping; positional for 1E-4 <= |x| < 1E15, exponent form otherwise ("1E+20", "1.5E-05");
/// zero and negative zero give "0".
std::string PlainNumberText(double value, const Separators& seps);

/// Reads a text as a number: optional surrounding blanks, optional leading "-" or "+", digits
/// with G allowed anywhere in the integer part, at most one D, optional fraction, optional
/// exponent (E or e, optional sign, digits). A trailing D or G is accepted ("53," is 53).
/// Returns nothing for the empty text, a lone sign, two D, or any other character, and for a
/// result outside the double range.
std::optional<double> TryReadNumber(std::string_view text, const Separators& seps);

/// As TryReadNumber, but raises CalcFailure where that returns nothing.
double ReadNumber(std::string_view text, const Separators& seps);

}  // namespace numbers
