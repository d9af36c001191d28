#include "tape/decimal_setting.h"

namespace tape {

int DecimalSetting::KnobLeft() const {
  switch (places_) {
    case Places::Two: return 2440;
    case Places::Four: return 2595;
    case Places::Whole: return 2285;
  }
  return 2440;
}

std::string_view DecimalSetting::AmountPattern() const {
  switch (places_) {
    case Places::Two: return "#,###,###,##0.00";
    case Places::Four: return "#,###,###,##0.0000";
    case Places::Whole: return "#,###,###,##0.";
  }
  return "#,###,###,##0.00";
}

std::string_view DecimalSetting::ZeroPattern() const {
  switch (places_) {
    case Places::Two: return "0.00";
    case Places::Four: return "0.0000";
    case Places::Whole: return "0.";
  }
  return "0.00";
}

std::string_view DecimalSetting::EntryPattern() const {
  switch (places_) {
    case Places::Two: return ".00";
    case Places::Four: return ".0000";
    case Places::Whole: return ".";
  }
  return ".00";
}

std::string_view DecimalSetting::NegativeZeroPattern() const {
  switch (places_) {
    case Places::Two: return "-0.00";
    case Places::Four: return "-0.0000";
    case Places::Whole: return "-0.";
  }
  return "-0.00";
}

}  // namespace tape
