#pragma once

#include <string>

namespace numbers {

/// The user's decimal and grouping separators, as UTF-8 texts (one character each, possibly
/// more than one byte: fr_FR groups with a narrow no-break space).
struct Separators {
  std::string decimal = ".";
  std::string group = ",";
  bool operator==(const Separators&) const = default;
};

}  // namespace numbers
