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
  if (utf8.empty()) return {};
  return std::string(utf8.substr(0, LastCharStart(utf8)));
}

std::string_view LastChar(std::string_view utf8) {
  if (utf8.empty()) return {};
  return utf8.substr(LastCharStart(utf8));
}

}  // namespace numbers
