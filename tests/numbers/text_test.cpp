#include "numbers/text.h"

#include <optional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace {

using numbers::Utf8Char;

TEST(Utf8, ReadsOneCharacterOrOneBadByteFromTheFront) {
  constexpr Utf8Char kBad{numbers::kBadByte, 1, false};
  const struct {
    std::string_view bytes;
    Utf8Char read;
  } cases[] = {
      {"A", {U'A', 1, true}},
      {std::string_view("\0", 1), {0, 1, true}},
      {"\x7F", {0x7F, 1, true}},
      {"\xC2\x80", {0x80, 2, true}},              // the least two-byte character
      {"\xC3\xA9x", {0xE9, 2, true}},             // what follows is not read
      {"\xDF\xBF", {0x7FF, 2, true}},             // the greatest
      {"\xE0\xA0\x80", {0x800, 3, true}},         // the least three-byte character
      {"\xE2\x80\xAF", {0x202F, 3, true}},        // the narrow no-break space
      {"\xEF\xBF\xBD", {0xFFFD, 3, true}},        // the replacement character itself
      {"\xF0\x90\x80\x80", {0x10000, 4, true}},   // the least four-byte character
      {"\xF0\x9F\x98\x80", {0x1F600, 4, true}},   //
      {"\xF4\x8F\xBF\xBF", {0x10FFFF, 4, true}},  // the last code point
      {"\xC3", kBad},                             // truncated
      {"\xE2\x80", kBad},                         //
      {"\xF0\x9F\x98", kBad},                     //
      {"\xE2"
       "A\xAF",
       kBad},                          // a lead byte followed by too few continuations
      {"\xC0\x80", kBad},              // overlong: NUL in two bytes
      {"\xC1\xBF", kBad},              //
      {"\xE0\x9F\xBF", kBad},          // overlong three-byte form
      {"\xF0\x8F\xBF\xBF", kBad},      // overlong four-byte form
      {"\xED\xA0\x80", kBad},          // a surrogate
      {"\xED\xBF\xBF", kBad},          //
      {"\xF4\x90\x80\x80", kBad},      // past U+10FFFF
      {"\x80", kBad},                  // a stray continuation byte
      {"\xBF\x41", kBad},              //
      {"\xF8\x88\x80\x80\x80", kBad},  // five-byte forms are none
      {"\xFF", kBad},                  //
      {"", {numbers::kBadByte, 0, false}},
  };
  for (const auto& c : cases) {
    const Utf8Char read = numbers::ReadUtf8Char(c.bytes);
    EXPECT_EQ(read.code, c.read.code) << testing::PrintToString(std::string(c.bytes));
    EXPECT_EQ(read.length, c.read.length) << testing::PrintToString(std::string(c.bytes));
    EXPECT_EQ(read.valid, c.read.valid) << testing::PrintToString(std::string(c.bytes));
  }
}

TEST(Utf8, DecodesAWholeTextOrNothingWhenAnyByteIsBad) {
  const struct {
    std::string_view bytes;
    std::optional<std::u32string> code;
  } cases[] = {
      {"", U""},
      {"1,5 \xE2\x82\xAC", U"1,5 \u20AC"},
      {"a\xF0\x9F\x98\x80z", U"a\U0001F600z"},
      {"12\xE2\x80", std::nullopt},  // cut short at the end
      {"\x80"
       "12",
       std::nullopt},              // a stray continuation at the start
      {"\xC0\xB5", std::nullopt},  // an overlong "5" is no digit
  };
  for (const auto& c : cases) {
    EXPECT_EQ(numbers::DecodeUtf8(c.bytes), c.code) << testing::PrintToString(std::string(c.bytes));
  }
}

}  // namespace
