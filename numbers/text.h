#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace numbers {

/// Returns the number of characters (code points) of a UTF-8 text.
std::size_t CharCount(std::string_view utf8);

/// Returns the text without its last character (code point); the empty text stays empty.
std::string DropLastChar(std::string_view utf8);

/// Returns the last character (code point) of a UTF-8 text, or an empty view for "".
std::string_view LastChar(std::string_view utf8);

/// The replacement character a bad byte reads as.
inline constexpr char32_t kBadByte = U'\uFFFD';

/// One character read from the front of a UTF-8 text.
struct Utf8Char {
  char32_t code = kBadByte;
  std::size_t length = 0;  ///< the bytes it takes: 1 to 4; 0 only for the empty text
  bool valid = false;      ///< false for a bad byte
  bool operator==(const Utf8Char&) const = default;
};

/// Reads the character at the front of a UTF-8 text. A character is the shortest form of a
/// code point up to U+10FFFF that is no surrogate, its lead byte followed by all its
/// continuation bytes. Anything else at the front (a stray continuation byte, a lead byte cut
/// short or followed by too few continuation bytes, an overlong form, a surrogate, a code point
/// past U+10FFFF, the bytes F5 to FF) is one bad byte: {kBadByte, 1, invalid}, and reading goes
/// on at the next byte. The empty text reads as {kBadByte, 0, invalid}.
Utf8Char ReadUtf8Char(std::string_view utf8);

/// Returns the code points of a UTF-8 text, or nothing when it holds a bad byte (ReadUtf8Char).
std::optional<std::u32string> DecodeUtf8(std::string_view utf8);

}  // namespace numbers
