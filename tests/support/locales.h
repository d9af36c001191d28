// Separators the tests work with: real locales' and two that cannot happen by accident.
#pragma once

#include "numbers/separators.h"

namespace testsupport {

inline const numbers::Separators kComma{",", "."};             // pt_BR
inline const numbers::Separators kPoint{".", ","};             // en_US
inline const numbers::Separators kFrench{",", "\u202F"};       // fr_FR: narrow no-break space
inline const numbers::Separators kSwiss{".", "\u2019"};        // de_CH: right single quotation mark
inline const numbers::Separators kArabic{"\u066B", "\u066C"};  // ar_EG: Arabic marks
inline const numbers::Separators kOdd{"?", "~"};

}  // namespace testsupport
