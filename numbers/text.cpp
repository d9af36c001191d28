/*
 * Counts, trims and reads UTF-8 texts by code point. CharCount, DropLastChar and LastChar find
 * code points by lead bytes alone: any byte that is not 10xxxxxx starts one, so they check
 * nothing. ReadUtf8Char checks one character fully, and DecodeUtf8 applies it across the text.
 */
#include "numbers/text.h"

namespace numbers {
namespace {

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0U) == 0x80U; }

// Byte offset where the last code point of a non-empty text begins.
std::size_t LastCharStart(std::string_view utf8) {
  std::size_t i = utf8.size() - 1;
  while (i > 0 && IsContinuationByte(utf8[i])) --i;
  return i;
}

}  // namespace

std::size_t CharCount(std::string_view utf8) {
  std::size_t n = 0;
  for (char c : utf8) {
    if (!IsContinuationByte(c)) ++n;
  }
  return n;
}

std::string DropLastChar(std::string_view utf8) {
  // LastCharStart would wrap size() - 1 on the empty text.
  if (utf8.empty()) return {};
  return std::string(utf8.substr(0, LastCharStart(utf8)));
}

std::string_view LastChar(std::string_view utf8) {
  if (utf8.empty()) return {};
  return utf8.substr(LastCharStart(utf8));
}

Utf8Char ReadUtf8Char(std::string_view utf8) {
  if (utf8.empty()) return {kBadByte, 0, false};
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(utf8[k]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return {lead, 1, true};
  constexpr Utf8Char kBad{kBadByte, 1, false};
  std::size_t length = 0;
  char32_t code = 0;
  if ((lead & 0xE0U) == 0xC0U) {
    length = 2;
    code = lead & 0x1FU;
  } else if ((lead & 0xF0U) == 0xE0U) {
    length = 3;
    code = lead & 0x0FU;
  } else if ((lead & 0xF8U) == 0xF0U) {
    length = 4;
    code = lead & 0x07U;
  } else {
    return kBad;  // a stray continuation byte, or F8 to FF
  }
  if (utf8.size() < length) return kBad;
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(k) & 0xC0U) != 0x80U) return kBad;
    // Each continuation byte adds six bits: C3 A9 gives 0x03, then (0x03 << 6) | 0x29 = 0xE9.
    code = (code << 6U) | (byte(k) & 0x3FU);
  }
  // overlong forms, surrogates and code points past U+10FFFF are no characters
  const char32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
  // C0 80 decodes to 0, below 0x80, so it is overlong. F5 to F7 pass the four-byte mask but always
  // exceed 0x10FFFF.
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return kBad;
  return {code, length, true};
}

std::optional<std::u32string> DecodeUtf8(std::string_view utf8) {
  std::u32string out;
  while (!utf8.empty()) {
    const Utf8Char c = ReadUtf8Char(utf8);
    // The first bad byte ends decoding with nothing, and the empty text gives an empty string.
    if (!c.valid) return std::nullopt;
    out += c.code;
    utf8.remove_prefix(c.length);
  }
  return out;
}

}  // namespace numbers
