#pragma once

#include <string>

namespace numbers {

/// The user's decimal and grouping separators as UTF-8 texts (one character each, possibly more
/// than one byte: fr_FR groups with a narrow no-break space), and the user's currency.
struct Separators {
  std::string decimal = ".";
  std::string group = ",";
  /// The user's currency symbol ("R$") and its ISO code ("BRL"): a pasted amount may be written
  /// with either. Empty where the locale gives none.
  std::string currency = "";
  std::string currencyCode = "";
  bool operator==(const Separators&) const = default;
};

}  // namespace numbers
