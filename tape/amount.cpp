#include "tape/amount.h"

#include "platform/numbers.h"

namespace tape {

std::string FormatAmount(const platform::CalcValue& value, const DecimalSetting& setting,
                         const platform::Separators& seps) {
  // The display caption arrives as it is shown, grouping separators included; reading it
  // raises the failure for anything that is not a number.
  const double number = value.ReadAsNumber(seps);
  std::string text = platform::FormatPattern(number, setting.AmountPattern(), seps);
  text += ' ';
  return text;
}

}  // namespace tape
