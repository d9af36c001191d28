// What separators a locale gives on every platform, as a table of cases run against the
// platform's way of reading a named locale. A test program runs it by compiling
// locale_contract.cpp, defining MakeLocaleSystem and instantiating the suite:
//   INSTANTIATE_TEST_SUITE_P(MyLocale, LocaleContract, testing::ValuesIn(testsupport::kLocaleCases),
//                            testsupport::LocaleCaseName);
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "numbers/separators.h"

namespace testsupport {

/// One locale and the separators and currency it must give.
struct LocaleCase {
  const char* name;
  /// The locale's language and region, as "pt-BR".
  const char* locale;
  std::string decimal;
  /// The grouping separators a system may give for it; any one of them is right.
  std::vector<std::string> groups;
  /// Its currency symbol and ISO code.
  std::string currency;
  std::string currencyCode;
};

/// Every case, for INSTANTIATE_TEST_SUITE_P.
extern const std::vector<LocaleCase> kLocaleCases;

/// Names a case's test after the case.
std::string LocaleCaseName(const testing::TestParamInfo<LocaleCase>& info);
void PrintTo(const LocaleCase& c, std::ostream* out);

/// The platform's locales.
class LocaleSystem {
 public:
  virtual ~LocaleSystem() = default;
  /// Returns the separators the platform's port gives for the named locale ("pt-BR"); nothing
  /// when it gives none.
  virtual std::optional<numbers::Separators> SeparatorsOf(const std::string& locale) = 0;
};

/// The platform's locales; each test program that runs the contract defines it.
std::unique_ptr<LocaleSystem> MakeLocaleSystem();

class LocaleContract : public testing::TestWithParam<LocaleCase> {};

}  // namespace testsupport
