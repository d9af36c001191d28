#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace numbers {

/// Returns the number of characters (code points) of a UTF-8 text.
std::size_t CharCount(std::string_view utf8);

/// Returns the text without its last character (code point); the empty text stays empty.
std::string DropLastChar(std::string_view utf8);

/// Returns the last character (code point) of a UTF-8 text, or an empty view for "".
std::string_view LastChar(std::string_view utf8);

}  // namespace numbers
