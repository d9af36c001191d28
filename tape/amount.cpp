#include "tape/amount.h"

#include "numbers/format.h"

namespace tape {

std::string FormatAmount(const numbers::CalcValue& value, const DecimalSetting& setting,
                         const numbers::Separators& seps) {
  // The display caption arrives as it is shown, grouping separators included; reading it
  // raises the failure for anything that is not a number.
  const double number = value.ReadAsNumber(seps);
  std::string text = numbers::FormatPattern(number, setting.AmountPattern(), seps);
  text += ' ';
  return text;
}

}  // namespace tape
