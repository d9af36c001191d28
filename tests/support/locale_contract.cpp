#include "tests/support/locale_contract.h"

#include <algorithm>

namespace testsupport {

// name, locale, decimal separator, the grouping separators it may have, currency symbol and code
const std::vector<LocaleCase> kLocaleCases = {
    {"EnglishUS", "en-US", ".", {","}, "$", "USD"},
    {"PortugueseBrazil", "pt-BR", ",", {"."}, "R$", "BRL"},
    {"German", "de-DE", ",", {"."}, "\u20AC", "EUR"},
    {"SwissGerman", "de-CH", ".", {"\u2019"}, "CHF", "CHF"},  // a right single quotation mark
    // a no-break space: the narrow one in current locale data, the wide one in older Windows and Wine
    {"French", "fr-FR", ",", {"\u202F", "\u00A0"}, "\u20AC", "EUR"},
};

std::string LocaleCaseName(const testing::TestParamInfo<LocaleCase>& info) { return info.param.name; }

void PrintTo(const LocaleCase& c, std::ostream* out) { *out << c.name; }

TEST_P(LocaleContract, GivesTheLocalesSeparatorsInUtf8) {
  const LocaleCase& c = GetParam();
  const std::optional<numbers::Separators> separators = MakeLocaleSystem()->SeparatorsOf(c.locale);
  ASSERT_TRUE(separators.has_value());
  EXPECT_EQ(separators->decimal, c.decimal);
  EXPECT_NE(std::find(c.groups.begin(), c.groups.end(), separators->group), c.groups.end())
      << testing::PrintToString(separators->group);
  EXPECT_EQ(separators->currency, c.currency);
  EXPECT_EQ(separators->currencyCode, c.currencyCode);
}

}  // namespace testsupport
