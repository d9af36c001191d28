/*
 * Checks the number formatting and reading functions against the forms the calculator prints and
 * accepts. FormatPattern writes a value through a pattern whose "." and "," stand for the locale's
 * decimal and group separators, and PlainNumberText writes up to fifteen significant digits.
 * TryReadNumber and ReadNumber read such text back, the first returning an empty optional on
 * refusal and the second throwing CalcFailure. The text helpers count and cut UTF-8 characters
 * rather than bytes.
 */
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "numbers/failure.h"
#include "numbers/format.h"
#include "numbers/text.h"
#include "tests/support/locales.h"

namespace {

using numbers::Separators;

using testsupport::kComma;
using testsupport::kFrench;
using testsupport::kOdd;
using testsupport::kPoint;

// Each row gives one value and pattern with the expected text for kPoint and for kOdd, showing
// that the separators come from the locale and not the pattern.
struct FormatRow {
  double value;
  const char* pattern;
  const char* point;  // with "." and ","
  const char* odd;    // with "?" and "~"
};

TEST(FormatPattern, WritesEveryPatternTheCalculatorUses) {
  // Without a leading "0" a zero shows none, as ".00"; halves round up, so 0.5 shows "1." and
  // 999.995 carries to "1,000.00"; and 1e20 grows more groups than the pattern spells out.
  const FormatRow rows[] = {
      {0, "0.00", "0.00", "0?00"},
      {0, "0.0000", "0.0000", "0?0000"},
      {0, "0.", "0.", "0?"},
      {0, ".00", ".00", "?00"},
      {0, ".0000", ".0000", "?0000"},
      {0, ".", ".", "?"},
      {0, "-0.00", "-0.00", "-0?00"},
      {0, "-0.0000", "-0.0000", "-0?0000"},
      {0, "-0.", "-0.", "-0?"},
      {0, "#,###,###,##0.00", "0.00", "0?00"},
      {0.4, "#,###,###,##0.", "0.", "0?"},
      {0.5, "#,###,###,##0.", "1.", "1?"},
      {1234.5, "#,###,###,##0.00", "1,234.50", "1~234?50"},
      {1234.5, "#,###,###,##0.0000", "1,234.5000", "1~234?5000"},
      {1234.5, "#,###,###,##0.", "1,235.", "1~235?"},
      {-7.125, "#,###,###,##0.00", "-7.13", "-7?13"},
      {-7.125, "#,###,###,##0.", "-7.", "-7?"},
      {9999999999, "#,###,###,##0.0000", "9,999,999,999.0000", "9~999~999~999?0000"},
      {12345678901.2, "#,###,###,##0.00", "12,345,678,901.20", "12~345~678~901?20"},
      {99998900001, "#,###,###,##0.00", "99,998,900,001.00", "99~998~900~001?00"},
      {-99993900006, "#,###,###,##0.00", "-99,993,900,006.00", "-99~993~900~006?00"},
      {1e20, "#,###,###,##0.", "100,000,000,000,000,000,000.", "100~000~000~000~000~000~000?"},
      {999.995, "#,###,###,##0.00", "1,000.00", "1~000?00"},
      {0.125, ".00", ".13", "?13"},
      {3.5, "0.", "4.", "4?"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(std::string(r.pattern) + " of " + std::to_string(r.value));
    EXPECT_EQ(numbers::FormatPattern(r.value, r.pattern, kPoint), r.point);
    EXPECT_EQ(numbers::FormatPattern(r.value, r.pattern, kOdd), r.odd);
  }
}

TEST(FormatPattern, RoundsTheDecimalFormHalvesAwayFromZero) {
  // 1.005 and 2.675 are stored as doubles just below the half, yet round up; -0.001 loses its
  // minus sign at "0.00" while -0.005 keeps it.
  const struct {
    double value;
    const char* expected;
  } rows[] = {
      {1.005, "1.01"},   {2.675, "2.68"},    {-7.125, "-7.13"}, {-0.001, "0.00"},
      {-0.005, "-0.01"}, {0.004999, "0.00"}, {1.115, "1.12"},   {-2.5e-9, "0.00"},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(numbers::FormatPattern(r.value, "#,###,###,##0.00", kPoint), r.expected) << r.value;
  }
}

TEST(FormatPattern, GroupsWithAMultiByteSeparator) {
  const std::string text = numbers::FormatPattern(1234567.891, "#,###,###,##0.00", kFrench);
  EXPECT_EQ(text, "1\u202f234\u202f567,89");
  // U+202F takes three bytes, but each counts as one of the twelve characters.
  EXPECT_EQ(numbers::CharCount(text), 12u);
}

TEST(PlainNumberText, WritesFifteenSignificantDigitsWithTheLocaleSeparator) {
  // 1/3 gives fifteen threes and 2/3 rounds its fifteenth digit to 7; 999999999999999 is still
  // plain but 1e15 turns to E form, and 0.1 + 0.2 prints as "0,3".
  const struct {
    double value;
    const char* comma;
  } rows[] = {
      {0.0, "0"},
      {-0.0, "0"},
      {3.1415926535, "3,1415926535"},
      {1234.5, "1234,5"},
      {-1234.0, "-1234"},
      {1e20, "1E+20"},
      {1.5e-5, "1,5E-05"},
      {0.0001, "0,0001"},
      {99999999980000000000.0, "9,999999998E+19"},
      {999999999999999.0, "999999999999999"},
      {1e15, "1E+15"},
      {0.1 + 0.2, "0,3"},
      {1.0 / 3.0, "0,333333333333333"},
      {2.0 / 3.0, "0,666666666666667"},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(numbers::PlainNumberText(r.value, kComma), r.comma) << r.value;
  }
}

TEST(ReadNumber, AcceptsTheCalculatorsForms) {
  // Accepted forms include a trailing separator ("53,"), the literal "0." even in the comma
  // locale, surrounding spaces, signs, E notation, and an underflow to 0.
  const struct {
    const char* text;
    Separators seps;
    double expected;
  } rows[] = {
      {"53,", kComma, 53},
      {"0.", kComma, 0},
      {"1.234,50", kComma, 1234.5},
      {"1,234.50", kPoint, 1234.5},
      {"-0", kPoint, 0},
      {"  12  ", kPoint, 12},
      {"+7", kPoint, 7},
      {"1E+20", kPoint, 1e20},
      {"1,5E-05", kComma, 1.5e-5},
      {"9,999999998E+19", kComma, 9.999999998e19},
      {"-0,007", kComma, -0.007},
      {",5", kComma, 0.5},
      {"1\u202f234,5", kFrench, 1234.5},
      {"1~2~3?5", kOdd, 123.5},
      {"1e-400", kPoint, 0},
  };
  for (const auto& r : rows) {
    const auto got = numbers::TryReadNumber(r.text, r.seps);
    ASSERT_TRUE(got.has_value()) << r.text;
    EXPECT_DOUBLE_EQ(*got, r.expected) << r.text;
  }
}

TEST(ReadNumber, RefusesWhatIsNotANumber) {
  // Both entry points refuse each row: a bare sign or separator, repeated decimals, the misgrouped
  // "1,234,5", the overflowing "1e999", and "1,5" where "," is no separator.
  const struct {
    const char* text;
    Separators seps;
  } rows[] = {
      {"", kPoint},      {"   ", kPoint}, {"-", kPoint},     {"+", kPoint},  {",", kComma},       {"1,2,3", kComma},
      {"1.2.3", kPoint}, {"12a", kPoint}, {"abc", kPoint},   {"1E", kPoint}, {"1E+", kPoint},     {"--1", kPoint},
      {"1-", kPoint},    {"1 2", kPoint}, {"1e999", kPoint}, {"1,5", kOdd},  {"1,234,5", kComma},
  };
  for (const auto& r : rows) {
    EXPECT_FALSE(numbers::TryReadNumber(r.text, r.seps).has_value()) << '"' << r.text << '"';
    EXPECT_THROW(numbers::ReadNumber(r.text, r.seps), numbers::CalcFailure) << r.text;
  }
}

TEST(ReadNumber, ReadsBackEveryPlainNumberText) {
  const double values[] = {0.1, -2.5, 1e20, 1.5e-5, 123456789012345.0, 3.1415926535, -1e-300};
  for (const Separators& seps : {kPoint, kComma, kOdd, kFrench}) {
    for (double v : values) {
      const auto back = numbers::TryReadNumber(numbers::PlainNumberText(v, seps), seps);
      ASSERT_TRUE(back.has_value()) << v;
      // Each plain text reads back within one part in 10^14 in every locale.
      EXPECT_NEAR(*back, v, std::fabs(v) * 1e-14) << v;
    }
  }
}

TEST(Text, CountsAndDropsCharactersNotBytes) {
  // The narrow no-break space is one character here, so the string has 8.
  EXPECT_EQ(numbers::CharCount("1\u202f234,00"), 8u);
  EXPECT_EQ(numbers::DropLastChar("12\u202f"), "12");
  EXPECT_EQ(numbers::DropLastChar(""), "");
  EXPECT_EQ(numbers::LastChar("ab\u202f"), "\u202f");
  EXPECT_EQ(numbers::LastChar(""), "");
}

}  // namespace
