#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/win/win_ports.h"

namespace {

struct LocaleCase {
  const wchar_t* name;
  std::string decimal;
  std::string group;
};

void PrintTo(const LocaleCase& c, std::ostream* out) { *out << testing::PrintToString(std::wstring(c.name)); }

class NamedLocale : public testing::TestWithParam<LocaleCase> {};

TEST_P(NamedLocale, GivesItsSeparatorsAsUtf8) {
  const std::optional<numbers::Separators> separators = platform::LocaleSeparators(GetParam().name);
  ASSERT_TRUE(separators.has_value());
  EXPECT_EQ(separators->decimal, GetParam().decimal);
  EXPECT_EQ(separators->group, GetParam().group);
}

INSTANTIATE_TEST_SUITE_P(Locales, NamedLocale,
                         testing::Values(LocaleCase{L"en-US", ".", ","}, LocaleCase{L"pt-BR", ",", "."},
                                         LocaleCase{L"de-DE", ",", "."},
                                         // Windows and Wine both group Swiss German digits with
                                         // a right single quotation mark.
                                         LocaleCase{L"de-CH", ".", "\u2019"}));

TEST(LocaleSeparators, FrenchGroupsWithANoBreakSpace) {
  // Older Windows and Wine give U+00A0; Windows 10 and later the narrow U+202F. Either is one
  // character of more than one byte.
  const std::optional<numbers::Separators> french = platform::LocaleSeparators(L"fr-FR");
  ASSERT_TRUE(french.has_value());
  EXPECT_EQ(french->decimal, ",");
  EXPECT_TRUE(french->group == "\u00A0" || french->group == "\u202F") << testing::PrintToString(french->group);
}

TEST(LocaleSeparators, NothingForANameThatIsNoLocale) {
  EXPECT_EQ(platform::LocaleSeparators(L"no locale!"), std::nullopt);
}

// Sets the user's own separators (as the Region settings do) and puts the former ones back.
class UserSeparators : public testing::Test {
 protected:
  void SetUp() override {
    for (const LCTYPE type : {LOCALE_SDECIMAL, LOCALE_STHOUSAND}) {
      wchar_t text[16] = {};
      ASSERT_GT(GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, type, text, 16), 0);
      saved_.emplace_back(type, text);
    }
  }
  void TearDown() override {
    for (const auto& [type, text] : saved_) SetLocaleInfoW(LOCALE_USER_DEFAULT, type, text.c_str());
  }
  std::vector<std::pair<LCTYPE, std::wstring>> saved_;
};

TEST_F(UserSeparators, AreTheOnesTheUserChose) {
  struct Choice {
    const wchar_t* decimal;
    const wchar_t* group;
    numbers::Separators expected;
  };
  const Choice choices[] = {{L",", L"\u2019", {",", "\u2019"}}, {L"\u00B7", L" ", {"\u00B7", " "}}};
  for (const Choice& choice : choices) {
    ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, choice.decimal));
    ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, choice.group));
    EXPECT_EQ(platform::WinLocale().UserSeparators(), choice.expected);
  }
}

}  // namespace
