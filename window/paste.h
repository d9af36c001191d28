#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/ports.h"
#include "numbers/separators.h"

namespace engine {
class Calculator;
}

namespace windowdef {

/// The keys a pasted number is entered with: the characters typed ('0'..'9' and one '.', the typed
/// decimal point), then the sign change key where the number was negative.
struct PasteKeys {
  std::string typed;
  bool changeSign = false;
  bool operator==(const PasteKeys&) const = default;
};

/// Why a paste enters nothing.
enum class PasteRefusal : std::uint8_t {
  Empty,           ///< nothing but blanks on the clipboard
  Unreadable,      ///< the clipboard could not be read, or holds no text
  NotANumber,      ///< text that is not one number
  SeveralNumbers,  ///< more than one number, separated by blanks or lines
  Exponent,        ///< a number written with an exponent ("1E+20")
  TooManyDigits,   ///< more digits than the display's ten
  DoesNotFit,      ///< the number cannot be entered in full where the entry stands
};

/// Reads clipboard text (UTF-8) as the number a paste enters. Surrounding blanks and line breaks
/// are trimmed; a leading minus or plus may come first. The user's currency symbol or code may
/// stand before the number (after the sign, or before it) or after it, with at most one space
/// between ("R$ 12,50", "-R$ 12,50", "12,50 €", "USD 3.5"). The number is read as the user's
/// locale writes it (grouping separators at the places of thousands, the decimal separator);
/// failing that, as the typed keys take it: digits with one "," or "." (or the locale's
/// separator) as the decimal point and no grouping. A fr_FR-style grouping blank may be any of
/// the no-break and plain spaces, and an apostrophe-like one either apostrophe. At most ten
/// digits, leading zeros of the integer part not counted, and twenty with them; anything else is
/// refused. A text longer than LongestPaste is refused from its first characters, the rest
/// unread: TooManyDigits where they are digits running on (with the number's marks, and a sign
/// and currency before them), NotANumber otherwise.
std::variant<PasteKeys, PasteRefusal> ReadPaste(std::string_view utf8, const numbers::Separators& seps);

/// The longest text, blanks round it aside, that ReadPaste can take as a number in these
/// separators and currency, in characters (code points): a sign, the longer currency mark and a
/// space, twenty digits in seven groups and the decimal separator.
std::size_t LongestPaste(const numbers::Separators& seps);

/// The text without the blanks (platform::IsPasteBlank) at both ends; looks at the blanks alone.
std::string_view TrimPasteBlanks(std::string_view utf8);

/// Enters the number on the clipboard: its digits and decimal point typed through the keyboard
/// route (Calculator::TypePasted) as a new number, then `changeSign`, the sign change key's click
/// route, for a negative number. It reads no more of the clipboard than LongestPaste + 1
/// characters past the blanks (ClipboardPort::GetText). Returns why nothing was entered; the
/// calculator is then as it was.
std::optional<PasteRefusal> PasteNumber(platform::ClipboardPort& clipboard, engine::Calculator& calc,
                                        const std::function<void()>& changeSign);

/// Returns the sentence screen readers hear when a paste is refused (UTF-8, Portuguese).
std::string_view RefusalText(PasteRefusal refusal);

}  // namespace windowdef
