/*
 * Tests FormatAmount and DecimalSetting. A table of values is formatted in two, four and whole
 * places, its expectations written with "." and "," and put into each locale's separators by
 * InLocale. Written-out comma-locale cases, texts, whole numbers and the empty value come next.
 * Unreadable texts must throw CalcFailure. The last test checks each setting's knob position,
 * selected option and patterns, and every formatted amount expected here ends in one blank.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "numbers/calc_value.h"
#include "numbers/failure.h"
#include "numbers/separators.h"
#include "tape/amount.h"
#include "tape/decimal_setting.h"

namespace {

using numbers::CalcFailure;
using numbers::CalcValue;
using numbers::Separators;
using tape::DecimalSetting;
using tape::FormatAmount;
using tape::Places;

// The name only labels the trace of a failing case.
struct Locale {
  const char* name;
  Separators seps;
};

// fr_FR groups with U+202F, a narrow no-break space of three bytes.
const std::vector<Locale> kLocales = {
    {"en_US", {".", ","}},
    {"pt_BR", {",", "."}},
    {"odd", {"?", "~"}},
    {"fr_FR", {",", "\u202F"}},
};

// Builds a setting with the given places chosen through Select, as a click would choose them.
DecimalSetting SettingOf(Places p) {
  DecimalSetting s;
  s.Select(p);
  return s;
}

// Writes an expectation given with "." and "," in the separators of a locale.
std::string InLocale(const std::string& pointText, const Separators& seps) {
  std::string out;
  for (char c : pointText) {
    if (c == '.') {
      out += seps.decimal;
    } else if (c == ',') {
      out += seps.group;
    } else {
      out += c;
    }
  }
  return out;
}

// One value and its expected text in each setting, written in the point locale and without the
// trailing blank.
struct AmountCase {
  double value;
  const char* two;
  const char* four;
  const char* whole;
};

// The rows show a minus kept only when the rounded digits are not all zero: -0.001 gives "0.00" in
// two places but "-0.0010" in four, and -0.4 gives "0." in whole places.
const AmountCase kAmounts[] = {
    {0, "0.00", "0.0000", "0."},
    {0.4, "0.40", "0.4000", "0."},
    {0.5, "0.50", "0.5000", "1."},
    {1234.5, "1,234.50", "1,234.5000", "1,235."},
    {-7.125, "-7.13", "-7.1250", "-7."},
    {9999999999, "9,999,999,999.00", "9,999,999,999.0000", "9,999,999,999."},
    {12345678901.2, "12,345,678,901.20", "12,345,678,901.2000", "12,345,678,901."},
    // Halves round away from zero on the decimal form, not on the binary value.
    {1.005, "1.01", "1.0050", "1."},
    {2.675, "2.68", "2.6750", "3."},
    {-2.5, "-2.50", "-2.5000", "-3."},
    {-0.001, "0.00", "-0.0010", "0."},
    {-0.00001, "0.00", "0.0000", "0."},
    {-0.4, "-0.40", "-0.4000", "0."},
    {999.995, "1,000.00", "999.9950", "1,000."},
};

TEST(FormatAmount, TableInEverySettingAndLocale) {
  for (const Locale& loc : kLocales) {
    for (const AmountCase& c : kAmounts) {
      const CalcValue v = CalcValue::Number(c.value);
      SCOPED_TRACE(std::string(loc.name) + " value " + std::to_string(c.value));
      // The expected text gets the single trailing blank that every formatted amount carries.
      EXPECT_EQ(FormatAmount(v, SettingOf(Places::Two), loc.seps), InLocale(c.two, loc.seps) + " ");
      EXPECT_EQ(FormatAmount(v, SettingOf(Places::Four), loc.seps), InLocale(c.four, loc.seps) + " ");
      EXPECT_EQ(FormatAmount(v, SettingOf(Places::Whole), loc.seps), InLocale(c.whole, loc.seps) + " ");
    }
  }
}

// The comma locale's column written out, so the table above cannot hide a swapped pair.
TEST(FormatAmount, CommaLocaleWrittenOut) {
  const Separators ptBR{",", "."};
  const DecimalSetting two;
  EXPECT_EQ(FormatAmount(CalcValue::Number(0), two, ptBR), "0,00 ");
  EXPECT_EQ(FormatAmount(CalcValue::Number(0.4), two, ptBR), "0,40 ");
  EXPECT_EQ(FormatAmount(CalcValue::Number(1234.5), two, ptBR), "1.234,50 ");
  EXPECT_EQ(FormatAmount(CalcValue::Number(-7.125), two, ptBR), "-7,13 ");
  EXPECT_EQ(FormatAmount(CalcValue::Number(9999999999), two, ptBR), "9.999.999.999,00 ");
  EXPECT_EQ(FormatAmount(CalcValue::Number(12345678901.2), two, ptBR), "12.345.678.901,20 ");
  const Separators frFR{",", "\u202F"};
  EXPECT_EQ(FormatAmount(CalcValue::Number(1234567.891), SettingOf(Places::Four), frFR), "1\u202F234\u202F567,8910 ");
}

// Display captions arrive as texts, possibly grouped; whole numbers and the empty value too.
TEST(FormatAmount, ReadsTextsAndOtherKinds) {
  struct Case {
    CalcValue value;
    Separators seps;
    std::string expected;
  };
  // Texts are read with the given locale's separators: "53," reads as 53, "-0," loses its minus
  // and gives "0,00 ", and the empty CalcValue formats as zero.
  const Case cases[] = {
      {CalcValue::Text("1.234,5"), {",", "."}, "1.234,50 "},
      {CalcValue::Text("1,234.5"), {".", ","}, "1,234.50 "},
      {CalcValue::Text("53,"), {",", "."}, "53,00 "},
      {CalcValue::Text("-0,"), {",", "."}, "0,00 "},
      {CalcValue::Text("1\u202F234,5"), {",", "\u202F"}, "1\u202F234,50 "},
      {CalcValue::Text("7?5"), {"?", "~"}, "7?50 "},
      {CalcValue::Text("12~345?678"), {"?", "~"}, "12~345?68 "},
      {CalcValue::Whole(-1234), {".", ","}, "-1,234.00 "},
      {CalcValue(), {",", "."}, "0,00 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    // A default DecimalSetting has two places, as the last test checks.
    EXPECT_EQ(FormatAmount(c.value, DecimalSetting{}, c.seps), c.expected);
  }
}

TEST(FormatAmount, UnreadableTextFails) {
  const Separators ptBR{",", "."};
  // In pt_BR, "1,2,3" holds two decimal separators, and the others are empty, a sign or blank
  // alone, or carry letters.
  for (const char* text : {"", "-", " ", "error", "1,2,3", "12a", "1e"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(FormatAmount(CalcValue::Text(text), DecimalSetting{}, ptBR), CalcFailure);
  }
  // The same rule with the odd locale's "?" as the decimal separator.
  EXPECT_THROW(FormatAmount(CalcValue::Text("1?2?3"), DecimalSetting{}, Separators{"?", "~"}), CalcFailure);
}

TEST(DecimalSetting, KnobAndPatternsFollowTheSetting) {
  struct Case {
    Places places;
    int knob;
    int option;
    const char* amount;
    const char* zero;
    const char* entry;
    const char* negativeZero;
  };
  // For each setting: the knob's left position, the one Option1 index that reports true, and the
  // four format patterns.
  const Case cases[] = {
      {Places::Two, 2440, 0, "#,###,###,##0.00", "0.00", ".00", "-0.00"},
      {Places::Four, 2595, 1, "#,###,###,##0.0000", "0.0000", ".0000", "-0.0000"},
      {Places::Whole, 2285, 2, "#,###,###,##0.", "0.", ".", "-0."},
  };
  EXPECT_EQ(DecimalSetting{}.places(), Places::Two);
  for (const Case& c : cases) {
    const DecimalSetting s = SettingOf(c.places);
    EXPECT_EQ(s.KnobLeft(), c.knob);
    // Exactly one of the three options is on for each setting.
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(s.Option1(i), i == c.option);
    }
    EXPECT_EQ(s.AmountPattern(), c.amount);
    EXPECT_EQ(s.ZeroPattern(), c.zero);
    EXPECT_EQ(s.EntryPattern(), c.entry);
    EXPECT_EQ(s.NegativeZeroPattern(), c.negativeZero);
  }
}

}  // namespace
