#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/win/utf.h"
#include "platform/win/win_ports.h"
#include "tests/support/locale_contract.h"

namespace {

// The locale contract through LocaleSeparators, which reads a named locale.
class WinLocaleSystem final : public testsupport::LocaleSystem {
 public:
  std::optional<numbers::Separators> SeparatorsOf(const std::string& locale) override {
    const std::wstring name(locale.begin(), locale.end());  // the names are ASCII
    return platform::LocaleSeparators(name.c_str());
  }
};

}  // namespace

std::unique_ptr<testsupport::LocaleSystem> testsupport::MakeLocaleSystem() {
  return std::make_unique<WinLocaleSystem>();
}

namespace {

using testsupport::LocaleContract;
INSTANTIATE_TEST_SUITE_P(WinLocale, LocaleContract, testing::ValuesIn(testsupport::kLocaleCases),
                         testsupport::LocaleCaseName);

TEST(LocaleSeparators, NothingForANameThatIsNoLocale) {
  EXPECT_EQ(platform::LocaleSeparators(L"no locale!"), std::nullopt);
}

// Sets the user's own separators (as the Region settings do) and puts the former ones back.
class UserSeparators : public testing::Test {
 protected:
  void SetUp() override {
    for (const LCTYPE type : {LOCALE_SDECIMAL, LOCALE_STHOUSAND, LOCALE_SCURRENCY}) {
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

// The separators and the currency symbol the user chose, with the code of the user's locale (which
// the Region settings do not change).
TEST_F(UserSeparators, AreTheOnesTheUserChose) {
  wchar_t code[16] = {};
  ASSERT_GT(GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SINTLSYMBOL, code, 16), 1);
  const std::string userCode = platform::Utf8FromWide(code).value_or("");
  struct Choice {
    const wchar_t* decimal;
    const wchar_t* group;
    const wchar_t* currency;
    numbers::Separators expected;
  };
  const Choice choices[] = {{L",", L"\u2019", L"R$", {",", "\u2019", "R$", userCode}},
                            {L"\u00B7", L" ", L"\u20AC", {"\u00B7", " ", "\u20AC", userCode}}};
  for (const Choice& choice : choices) {
    ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, choice.decimal));
    ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, choice.group));
    ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SCURRENCY, choice.currency));
    EXPECT_EQ(platform::WinLocale().UserSeparators(), choice.expected);
  }
}

}  // namespace
