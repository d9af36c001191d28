// Separators the tests work with: real locales' and two that cannot happen by accident.
#pragma once

#include "platform/separators.h"

namespace testsupport {

inline const platform::Separators kComma{",", "."};             // pt_BR
inline const platform::Separators kPoint{".", ","};             // en_US
inline const platform::Separators kFrench{",", "\u202F"};       // fr_FR: narrow no-break space
inline const platform::Separators kSwiss{".", "\u2019"};        // de_CH: right single quotation mark
inline const platform::Separators kArabic{"\u066B", "\u066C"};  // ar_EG: Arabic marks
inline const platform::Separators kOdd{"?", "~"};

}  // namespace testsupport
