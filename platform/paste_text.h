#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

/// A space a number may be grouped with or set apart from its currency by: the plain, no-break,
/// figure and narrow no-break spaces.
constexpr bool IsPasteSpace(char32_t c) { return c == U' ' || c == 0xA0 || c == 0x2007 || c == 0x202F; }

/// A blank a paste drops round the number: the spaces above, tabs and line breaks.
constexpr bool IsPasteBlank(char32_t c) {
  return IsPasteSpace(c) || c == U'\t' || c == U'\n' || c == U'\r' || c == U'\v' || c == U'\f';
}

/// The part of a clipboard text (UTF-16 units: char16_t, or wchar_t on Windows) that a paste
/// reads: the text without the blanks at both ends, cut after `limit` characters (a surrogate
/// pair is one) where it is longer. The text ends at its first NUL where `endsAtNul`, as a
/// Windows clipboard text does. Looks at no more than `limit` characters past the first one that
/// is not blank, and at the blanks that follow them: a text too long for a paste is never read to
/// its end unless it ends in blanks. Where `goesOn`, `text` is only the start of the text: its end
/// is no end of the text, so blanks up to it are not the blanks at the text's end and the part is
/// cut after `limit` characters all the same (all of it, past its first blanks, where shorter).
template <typename Unit>
constexpr std::basic_string_view<Unit> PasteSlice(std::basic_string_view<Unit> text, std::size_t limit,
                                                  bool endsAtNul = false, bool goesOn = false) {
  const auto ends = [&](std::size_t k) { return k >= text.size() || (endsAtNul && text[k] == Unit{0}); };
  std::size_t first = 0;
  while (!ends(first) && IsPasteBlank(static_cast<char32_t>(text[first]))) ++first;
  std::size_t end = first;  // just past the last character that is not blank
  std::size_t cut = first;  // just past the first `limit` characters
  std::size_t count = 0;
  for (std::size_t k = first; !ends(k);) {
    const auto unit = static_cast<char32_t>(text[k]);
    const bool pair = unit >= 0xD800 && unit <= 0xDBFF && !ends(k + 1) &&
                      static_cast<char32_t>(text[k + 1]) >= 0xDC00 && static_cast<char32_t>(text[k + 1]) <= 0xDFFF;
    const std::size_t next = k + (pair ? 2 : 1);
    if (++count <= limit) cut = next;
    if (!IsPasteBlank(unit)) {
      end = next;
    } else if (count > limit) {
      // past the limit only blanks may follow: anything else makes the text longer than a
      // paste reads
      while (!ends(k) && IsPasteBlank(static_cast<char32_t>(text[k]))) ++k;
      return ends(k) && !goesOn ? text.substr(first, end - first) : text.substr(first, cut - first);
    }
    if (count > limit) return text.substr(first, cut - first);
    k = next;
  }
  return text.substr(first, (goesOn ? cut : end) - first);
}

}  // namespace platform
