/*
 * Checks numbers::CalcValue in the empty, Whole, Number and Text forms: how each reads as a number
 * in a locale, how each writes as text, and how values compare with each other and with plain
 * numbers, where unreadable text throws CalcFailure.
 */
#include <gtest/gtest.h>

#include "numbers/calc_value.h"
#include "numbers/failure.h"
#include "tests/support/locales.h"

namespace {

using numbers::CalcValue;
using numbers::Separators;

using testsupport::kComma;

TEST(CalcValue, ReadsAsANumberByKind) {
  EXPECT_EQ(CalcValue().ReadAsNumber(kComma), 0.0);
  EXPECT_EQ(CalcValue::Whole(-12).ReadAsNumber(kComma), -12.0);
  EXPECT_EQ(CalcValue::Number(2.5).ReadAsNumber(kComma), 2.5);
  EXPECT_EQ(CalcValue::Text("1.234,5").ReadAsNumber(kComma), 1234.5);
  EXPECT_THROW(CalcValue::Text("-").ReadAsNumber(kComma), numbers::CalcFailure);
}

TEST(CalcValue, HasATextFormByKind) {
  EXPECT_EQ(CalcValue().TextForm(kComma), "");
  EXPECT_EQ(CalcValue::Whole(-32768).TextForm(kComma), "-32768");
  EXPECT_EQ(CalcValue::Number(1234.5).TextForm(kComma), "1234,5");
  EXPECT_EQ(CalcValue::Number(1e20).TextForm(kComma), "1E+20");
  EXPECT_EQ(CalcValue::Text("5,").TextForm(kComma), "5,");
}

TEST(CalcValue, ComparesKindAndContentAndWithNumbers) {
  EXPECT_EQ(CalcValue::Whole(0), CalcValue::Whole(0));
  // Equality compares the kind as well as the content.
  EXPECT_NE(CalcValue::Whole(0), CalcValue::Number(0.0));
  EXPECT_NE(CalcValue(), CalcValue::Text(""));
  EXPECT_EQ(numbers::CompareWithNumber(CalcValue::Text("0,"), 0.0, kComma), 0);
  EXPECT_GT(numbers::CompareWithNumber(CalcValue::Number(1e10), 9999999999.0, kComma), 0);
  // The empty value reads as 0, so it compares below 1.
  EXPECT_LT(numbers::CompareWithNumber(CalcValue(), 1.0, kComma), 0);
  EXPECT_THROW(numbers::CompareWithNumber(CalcValue::Text("x"), 0.0, kComma), numbers::CalcFailure);
}

}  // namespace
