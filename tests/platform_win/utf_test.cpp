/*
 * Checks the UTF-8 and UTF-16 conversions: every sample must convert each way into the other form
 * exactly, and malformed UTF-8 or unpaired surrogates must give std::nullopt rather than text.
 */
#include "platform/win/utf.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Text {
  std::string utf8;
  std::wstring utf16;
};

TEST(Utf, ConvertsBothWaysWithoutLoss) {
  const Text texts[] = {
      {"", L""},
      {"1.234,50", L"1.234,50"},
      {"1\u202F234,50", L"1\u202F234,50"},  // narrow no-break space
      {"fita de c\u00E1lculo \u4E2D", L"fita de c\u00E1lculo \u4E2D"},
      {"\U0001F600", L"\xD83D\xDE00"},                     // beyond 16 bits: a pair
      {std::string("a\0b", 3), std::wstring(L"a\0b", 3)},  // a NUL stays in the text
  };
  for (const Text& text : texts) {
    // An empty sample must give an empty string, not std::nullopt.
    EXPECT_EQ(platform::WideFromUtf8(text.utf8), text.utf16) << text.utf8;
    EXPECT_EQ(platform::Utf8FromWide(text.utf16), text.utf8) << text.utf8;
  }
}

TEST(Utf, RefusesTextThatIsNotUtf8) {
  for (const std::string text : {"\xC3", "ab\x80", "\xC0\xAF", "\xED\xA0\x80", "\xFF", "x\xF8\x88\x80\x80\x80"}) {
    EXPECT_EQ(platform::WideFromUtf8(text), std::nullopt) << testing::PrintToString(text);
  }
}

TEST(Utf, RefusesUnpairedSurrogates) {
  // The last case has a low surrogate before a high one, so neither is paired.
  for (const std::wstring text : {L"\xD800",
                                  L"a\xDC00"
                                  L"b",
                                  L"\xDE00\xD83D"}) {
    EXPECT_EQ(platform::Utf8FromWide(text), std::nullopt);
  }
}

}  // namespace
