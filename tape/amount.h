#pragma once

#include <string>

#include "numbers/calc_value.h"
#include "numbers/separators.h"
#include "tape/decimal_setting.h"

namespace tape {

/// Returns the tape amount of a value: the value (a number, or a text read as a number) written
/// with the amount pattern of the setting, followed by exactly one blank. Raises
/// numbers::CalcFailure for a text that does not read as a number.
std::string FormatAmount(const numbers::CalcValue& value, const DecimalSetting& setting,
                         const numbers::Separators& seps);

}  // namespace tape
