#pragma once

#include <string_view>

namespace tape {

/// The three positions of the decimal-places knob; the value is the index of the hidden option
/// button that holds it (Option1(0) two places, Option1(1) four places, Option1(2) whole numbers).
enum class Places : int { Two = 0, Four = 1, Whole = 2 };

/// The decimal setting: which of the three is selected, where the knob stands, and the patterns
/// that follow from it. Starts at two places.
class DecimalSetting {
 public:
  Places places() const { return places_; }
  /// True when the option button with this index (0, 1 or 2) is the selected one.
  bool Option1(int index) const { return static_cast<int>(places_) == index; }
  void Select(Places p) { places_ = p; }

  /// Image3.Left in twips: 2440 two places, 2595 four places, 2285 whole numbers.
  int KnobLeft() const;
  /// "#,###,###,##0.00", "#,###,###,##0.0000" or "#,###,###,##0.".
  std::string_view AmountPattern() const;
  /// The zero text's pattern: "0.00", "0.0000" or "0.".
  std::string_view ZeroPattern() const;
  /// The start of a new entry: ".00", ".0000" or ".".
  std::string_view EntryPattern() const;
  /// The negative zero of the decimal point key: "-0.00", "-0.0000" or "-0.".
  std::string_view NegativeZeroPattern() const;

 private:
  Places places_ = Places::Two;
};

}  // namespace tape
