// Reading clipboard text as the number a paste enters, in a comma locale, a point locale, one that
// groups with a narrow no-break space and one that groups with an apostrophe-like mark.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "numbers/format.h"
#include "tests/engine/engine_rig.h"
#include "tests/support/locales.h"
#include "tests/support/recording_ports.h"
#include "window/paste.h"

namespace {

using testsupport::kComma;
using testsupport::kFrench;
using testsupport::kPoint;
using testsupport::kSwiss;
using windowdef::PasteKeys;
using windowdef::PasteRefusal;

// Locales with the currency their locale port gives.
const numbers::Separators kReal{",", ".", "R$", "BRL"};
const numbers::Separators kEuro{",", "\u202F", "\u20AC", "EUR"};
const numbers::Separators kDollar{".", ",", "$", "USD"};

std::string LocaleName(const numbers::Separators& seps) {
  if (seps == kReal) return "pt_BR with R$";
  if (seps == kEuro) return "fr_FR with \u20AC";
  if (seps == kDollar) return "en_US with $";
  if (seps == kComma) return "pt_BR";
  if (seps == kPoint) return "en_US";
  if (seps == kFrench) return "fr_FR";
  return "de_CH";
}

struct Accepted {
  const numbers::Separators* seps;
  const char* text;
  const char* typed;
  bool changeSign;
  double value;  ///< what the display reads after the keys
};

const std::vector<Accepted> kAccepted = {
    {&kComma, "1234", "1234", false, 1234},
    {&kComma, "  -1.234,56\r\n", "1234.56", true, -1234.56},
    {&kComma, "1.234.567,8", "1234567.8", false, 1234567.8},
    {&kComma, "3.5", "3.5", false, 3.5},  // no thousands there: the typed point
    {&kComma, "1.2345", "1.2345", false, 1.2345},
    {&kComma, ",5", "0.5", false, 0.5},
    {&kComma, "53,", "53.", false, 53},
    {&kComma, "007", "7", false, 7},
    {&kComma, "\u22125", "5", true, -5},  // the typeset minus sign
    {&kComma, "1234567890", "1234567890", false, 1234567890},
    {&kComma, "0000001234567890", "1234567890", false, 1234567890},
    {&kComma, "0,123456789", "0.123456789", false, 0.123456789},
    {&kPoint, "1,234.56", "1234.56", false, 1234.56},
    {&kPoint, "1,234,567", "1234567", false, 1234567},
    {&kPoint, "1,5", "1.5", false, 1.5},
    {&kPoint, "12,34", "12.34", false, 12.34},
    {&kPoint, "-0.5", "0.5", true, -0.5},
    {&kFrench, "1\u202F234,5", "1234.5", false, 1234.5},
    {&kFrench, "1\u00A0234\u00A0567", "1234567", false, 1234567},
    {&kFrench, "1 234,5", "1234.5", false, 1234.5},
    {&kFrench, "1234.5", "1234.5", false, 1234.5},
    {&kSwiss, "1\u2019234.50", "1234.50", false, 1234.5},
    {&kSwiss, "-1'234.5", "1234.5", true, -1234.5},
    {&kSwiss, "1234,5", "1234.5", false, 1234.5},
    {&kSwiss, "1.234", "1.234", false, 1.234},
    {&kComma, "+5", "5", false, 5},
    {&kReal, "R$ 12,50", "12.50", false, 12.5},
    {&kReal, "R$12,50", "12.50", false, 12.5},
    {&kReal, " R$\u00A01.234,56\r\n", "1234.56", false, 1234.56},
    {&kReal, "-R$ 12,50", "12.50", true, -12.5},
    {&kReal, "R$ -12,50", "12.50", true, -12.5},
    {&kReal, "+R$ 3", "3", false, 3},
    {&kReal, "BRL 12,50", "12.50", false, 12.5},
    {&kReal, "12,50 BRL", "12.50", false, 12.5},
    {&kReal, "12,50", "12.50", false, 12.5},
    {&kEuro, "12,50\u202F\u20AC", "12.50", false, 12.5},
    {&kEuro, "-1\u202F234,5 \u20AC", "1234.5", true, -1234.5},
    {&kDollar, "USD 3.5", "3.5", false, 3.5},
    {&kDollar, "-$1,234.50", "1234.50", true, -1234.5},
    // the longest number a paste reads: twenty digits, ten of them leading zeros, with all else
    {&kReal, "-BRL 00.000.000.001.234.567.890,", "1234567890.", true, -1234567890},
};

TEST(Paste, ANumberIsEnteredByItsKeys) {
  for (const Accepted& row : kAccepted) {
    const std::string where = LocaleName(*row.seps) + " \"" + row.text + "\"";
    const auto read = windowdef::ReadPaste(row.text, *row.seps);
    ASSERT_TRUE(std::holds_alternative<PasteKeys>(read))
        << where << ": " << static_cast<int>(std::get<PasteRefusal>(read));
    const auto& keys = std::get<PasteKeys>(read);
    EXPECT_EQ(keys, (PasteKeys{row.typed, row.changeSign})) << where << ": " << keys.typed;

    // typed into a calculator at rest, the keys show the whole number: no digit is lost
    enginetest::Rig rig(*row.seps);
    for (char c : keys.typed) rig.Type(static_cast<char16_t>(c));
    if (keys.changeSign) {
      rig.calc.SINAL_Click(1);
      rig.Drain();
    }
    EXPECT_EQ(rig.calc.Label1(), "") << where;
    EXPECT_DOUBLE_EQ(numbers::ReadNumber(rig.calc.Readout(), *row.seps), row.value)
        << where << ": " << rig.calc.Readout();
  }
}

TEST(Paste, AnythingElseIsRefusedWithItsReason) {
  const struct {
    const numbers::Separators* seps;
    const char* text;
    PasteRefusal refusal;
  } rows[] = {
      {&kComma, "", PasteRefusal::Empty},
      {&kComma, " \t\r\n", PasteRefusal::Empty},
      {&kComma, "abc", PasteRefusal::NotANumber},
      {&kComma, "12abc", PasteRefusal::NotANumber},
      {&kComma, "-", PasteRefusal::NotANumber},
      {&kComma, ",", PasteRefusal::NotANumber},
      {&kComma, "+-5", PasteRefusal::NotANumber},
      {&kComma, "-+5", PasteRefusal::NotANumber},
      {&kComma, "--5", PasteRefusal::NotANumber},
      {&kComma, "5-", PasteRefusal::NotANumber},
      {&kComma, "1,2,3", PasteRefusal::NotANumber},
      {&kComma, "1.234,5.6", PasteRefusal::NotANumber},
      {&kComma, "1,234.5", PasteRefusal::NotANumber},
      {&kComma, "\xff", PasteRefusal::NotANumber},
      {&kComma, "1\xC0\xB5", PasteRefusal::NotANumber},  // an overlong "5" is no digit
      {&kComma, "5\xC0\xA0", PasteRefusal::NotANumber},  // nor an overlong space a blank
      {&kComma, "1 2", PasteRefusal::SeveralNumbers},
      {&kComma, "12\r\n34\r\n", PasteRefusal::SeveralNumbers},
      {&kComma, "1E+20", PasteRefusal::Exponent},
      {&kComma, "1,5e-5", PasteRefusal::Exponent},
      {&kComma, "E5", PasteRefusal::NotANumber},
      {&kComma, "12345678901", PasteRefusal::TooManyDigits},
      {&kComma, ",1234567890", PasteRefusal::TooManyDigits},  // shown as 0,1234567890
      {&kComma, "1.234.567.890,5", PasteRefusal::TooManyDigits},
      {&kPoint, "1.234,5", PasteRefusal::NotANumber},
      {&kPoint, "1 234", PasteRefusal::SeveralNumbers},
      {&kPoint, "9.999999998E+19", PasteRefusal::Exponent},
      {&kFrench, "12 34", PasteRefusal::SeveralNumbers},
      {&kFrench, "1\u202F23", PasteRefusal::SeveralNumbers},
      {&kSwiss, "1\u2019234,5", PasteRefusal::NotANumber},
      {&kSwiss, "1\u201923", PasteRefusal::NotANumber},
      // a currency other than the user's own, or more than one number's worth of it
      {&kComma, "R$ 12,50", PasteRefusal::NotANumber},
      {&kReal, "\u20AC 12,50", PasteRefusal::NotANumber},
      {&kReal, "US$ 12", PasteRefusal::NotANumber},
      {&kEuro, "12,50 \u20AC \u20AC", PasteRefusal::NotANumber},
      {&kReal, "R$", PasteRefusal::NotANumber},
      {&kReal, " R$ \n", PasteRefusal::NotANumber},
      {&kReal, "R$  12", PasteRefusal::NotANumber},
      {&kReal, "-R$ -12", PasteRefusal::NotANumber},
      {&kReal, "R$ 12 R$", PasteRefusal::NotANumber},
      {&kReal, "R$ dez", PasteRefusal::NotANumber},
      {&kReal, "BRL12,50BRL", PasteRefusal::NotANumber},
      {&kReal, "-BRL 000.000.000.001.234.567.890,", PasteRefusal::TooManyDigits},  // 21 digits
      {&kComma, "000000000000000000001", PasteRefusal::TooManyDigits},
  };
  for (const auto& row : rows) {
    const std::string where = LocaleName(*row.seps) + " \"" + row.text + "\"";
    const auto read = windowdef::ReadPaste(row.text, *row.seps);
    ASSERT_TRUE(std::holds_alternative<PasteRefusal>(read)) << where << ": " << std::get<PasteKeys>(read).typed;
    EXPECT_EQ(std::get<PasteRefusal>(read), row.refusal) << where;
    EXPECT_FALSE(windowdef::RefusalText(row.refusal).empty());
  }
}

// A paste goes into the calculator whole, the minus as the sign change key after the digits,
// or changes nothing at all: state, snapshot, display, error indicator and tape.
TEST(Paste, EntersTheNumberOrLeavesEverythingAsItWas) {
  const struct {
    const char* before;
    std::optional<std::string> clipboard;
    std::optional<PasteRefusal> refusal;
    const char* display;
  } rows[] = {
      {"5 +", "1.234,5", std::nullopt, "1234,5"},
      {"5 +", " -12\n", std::nullopt, "-12"},
      {"12", "34", std::nullopt, "34,"},  // a number being typed is replaced
      {"123456", "12345", std::nullopt, "12345,"},
      {"1 . 5", "-2,5", std::nullopt, "-2,5"},
      {"5 +", std::nullopt, PasteRefusal::Unreadable, "5,"},
      {"5 +", "", PasteRefusal::Empty, "5,"},
      {"5 +", "5 + 3", PasteRefusal::NotANumber, "5,"},
      {"5 + 7", "12345678901", PasteRefusal::TooManyDigits, "7,"},
      {"12", "1234567890,", PasteRefusal::DoesNotFit, "12,"},  // the point after ten digits
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.before) + " | " + row.clipboard.value_or("<unreadable>"));
    enginetest::Rig rig(kComma);
    rig.Keys(row.before);
    const engine::CalcState state = rig.calc.state();
    const engine::CalcState snapshot = rig.calc.snapshot();
    const std::string tape = rig.tape.Text();
    testsupport::RecordingClipboard clipboard;
    clipboard.Hold(row.clipboard);
    int signChanges = 0;
    const std::optional<PasteRefusal> refusal = windowdef::PasteNumber(clipboard, rig.calc, [&] {
      ++signChanges;
      rig.calc.SINAL_Click(1);
      rig.Drain();
    });
    EXPECT_EQ(refusal, row.refusal);
    EXPECT_EQ(rig.calc.Readout(), row.display);
    EXPECT_EQ(rig.calc.Label1(), "");
    if (refusal) {
      EXPECT_EQ(signChanges, 0);
      EXPECT_EQ(rig.calc.state(), state);
      EXPECT_EQ(rig.calc.snapshot(), snapshot);
      EXPECT_EQ(rig.tape.Text(), tape);
    }
  }
}

// The bound a paste reads to is the longest number it takes, and no shorter: that number is
// accepted above, and it is as long as the bound.
TEST(Paste, TheLongestNumberIsAsLongAsTheBound) {
  EXPECT_EQ(windowdef::LongestPaste(kReal), std::u32string(U"-BRL 00.000.000.001.234.567.890,").size());
  EXPECT_EQ(windowdef::LongestPaste(kComma), std::u32string(U"-00.000.000.001.234.567.890,").size());
}

// A text far longer than any number is refused from its first characters, with the reason they
// show, and the port hands over no more than the bound and one character.
TEST(Paste, AHugeTextIsRefusedFromItsStart) {
  const std::size_t huge = std::size_t{50} << 20;
  const std::size_t large = std::size_t{1} << 20;  // as telling, and quicker to make
  std::string pairs;
  while (pairs.size() < large) pairs += "1 ";
  std::string grouped = "-R$ 1";
  while (grouped.size() < large) grouped += ".234";
  const std::string spaced = "5" + std::string(large, ' ');
  const struct {
    const char* name;
    std::string text;
    PasteRefusal refusal;
  } rows[] = {
      {"50 MB of digits", std::string(huge, '7'), PasteRefusal::TooManyDigits},
      {"grouped digits with sign and currency", grouped, PasteRefusal::TooManyDigits},
      {"numbers between blanks", pairs, PasteRefusal::NotANumber},
      {"text", std::string(large, 'x'), PasteRefusal::NotANumber},
      {"a number, blanks, another", spaced + "6", PasteRefusal::NotANumber},
  };
  const std::size_t longest = windowdef::LongestPaste(kReal);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const auto read = windowdef::ReadPaste(row.text, kReal);
    ASSERT_TRUE(std::holds_alternative<PasteRefusal>(read));
    EXPECT_EQ(std::get<PasteRefusal>(read), row.refusal);

    enginetest::Rig rig(kReal);
    rig.Keys("12");
    const engine::CalcState state = rig.calc.state();
    testsupport::RecordingClipboard clipboard;
    clipboard.Hold(row.text);
    EXPECT_EQ(windowdef::PasteNumber(clipboard, rig.calc, [] { FAIL() << "no sign change"; }), row.refusal);
    EXPECT_EQ(rig.calc.state(), state);
    EXPECT_EQ(clipboard.limits, std::vector<std::size_t>{longest + 1});
    EXPECT_LE(clipboard.handedOver, longest + 1);
  }

  // blanks alone after a number are read to their end: the number is entered
  enginetest::Rig rig(kReal);
  testsupport::RecordingClipboard clipboard;
  clipboard.Hold(spaced + "\r\n");
  EXPECT_EQ(windowdef::PasteNumber(clipboard, rig.calc, [] {}), std::nullopt);
  EXPECT_EQ(rig.calc.Readout(), "5,");
}

}  // namespace
