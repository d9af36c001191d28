/*
 * Holds one fixed row of knob position and patterns for each decimal setting, and answers every
 * getter by indexing that row with the current Places value. The row order must therefore match
 * Two = 0, Four = 1, Whole = 2.
 */
#include "tape/decimal_setting.h"

#include <array>

namespace tape {
namespace {

// What each setting means, in the order of the Places values.
struct SettingRow {
  int knobLeft;
  std::string_view amount;
  std::string_view zero;
  std::string_view entry;
  std::string_view negativeZero;
};

constexpr std::array<SettingRow, 3> kRows = {{
    {2440, "#,###,###,##0.00", "0.00", ".00", "-0.00"},          // two places
    {2595, "#,###,###,##0.0000", "0.0000", ".0000", "-0.0000"},  // four places
    {2285, "#,###,###,##0.", "0.", ".", "-0."},                  // whole numbers
}};

// Indexes the table directly, so p must be one of the three enumerators.
const SettingRow& RowOf(Places p) { return kRows[static_cast<std::size_t>(p)]; }

}  // namespace

int DecimalSetting::KnobLeft() const { return RowOf(places_).knobLeft; }

std::string_view DecimalSetting::AmountPattern() const { return RowOf(places_).amount; }

std::string_view DecimalSetting::ZeroPattern() const { return RowOf(places_).zero; }

std::string_view DecimalSetting::EntryPattern() const { return RowOf(places_).entry; }

std::string_view DecimalSetting::NegativeZeroPattern() const { return RowOf(places_).negativeZero; }

}  // namespace tape
