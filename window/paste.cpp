#include "window/paste.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "engine/calculator.h"
#include "numbers/text.h"
#include "platform/paste_text.h"

namespace windowdef {
namespace {

constexpr std::size_t kMaxDigits = 10;
// The digits a number may be written with, leading zeros included.
constexpr std::size_t kMaxWrittenDigits = 20;
// The longest number written without sign or currency: twenty integer digits in seven groups, then
// the decimal separator.
constexpr std::size_t kLongestMantissa = kMaxWrittenDigits + (kMaxWrittenDigits - 1) / 3 + 1;

// The code point at s[i] and its length in bytes; a length of 0 where a bad byte stands
// (numbers::ReadUtf8Char).
std::pair<char32_t, std::size_t> DecodeAt(std::string_view s, std::size_t i) {
  const numbers::Utf8Char c = numbers::ReadUtf8Char(s.substr(i));
  return {c.code, c.valid ? c.length : 0};
}

char32_t FirstCodePoint(const std::string& s) {
  const std::optional<std::u32string> cps = numbers::DecodeUtf8(s);
  return cps && !cps->empty() ? cps->front() : 0;
}

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

bool IsSpaceLike(char32_t c) { return platform::IsPasteSpace(c); }

bool IsBlank(char32_t c) { return platform::IsPasteBlank(c); }

bool IsApostropheLike(char32_t c) { return c == U'\'' || c == 0x2019; }

// A grouping mark of the user's separator g: g itself, and its look-alikes, since a number copied
// from elsewhere may group with another kind of space or apostrophe.
bool IsGroup(char32_t c, char32_t g) {
  return c == g || (IsSpaceLike(g) && IsSpaceLike(c)) || (IsApostropheLike(g) && IsApostropheLike(c));
}

struct Mantissa {
  std::string integer;
  std::string fraction;
  bool point = false;
};

// Digits with at most one decimal mark in t.
std::optional<Mantissa> ReadDigits(std::u32string_view t, auto isMark) {
  Mantissa m;
  for (char32_t c : t) {
    if (IsDigit(c)) {
      (m.point ? m.fraction : m.integer) += static_cast<char>(c);
    } else if (isMark(c) && !m.point) {
      m.point = true;
    } else {
      return std::nullopt;
    }
  }
  if (m.integer.empty() && m.fraction.empty()) return std::nullopt;
  return m;
}

// The number as the locale writes it: grouping marks only between groups of three integer digits
// (the first group one to three digits), then the decimal separator d.
std::optional<Mantissa> ReadAsLocale(std::u32string_view t, char32_t d, char32_t g) {
  const std::size_t at = t.find(d);
  const std::u32string_view integer = t.substr(0, at);
  std::u32string plain;
  std::size_t group = 0;
  bool grouped = false;
  for (char32_t c : integer) {
    if (IsDigit(c)) {
      plain += c;
      ++group;
    } else if (g != d && IsGroup(c, g) && group > 0 && group <= 3 && (!grouped || group == 3)) {
      grouped = true;
      group = 0;
    } else {
      return std::nullopt;
    }
  }
  if (grouped && group != 3) return std::nullopt;
  if (at != std::u32string_view::npos) plain += std::u32string_view(t.substr(at));
  return ReadDigits(plain, [d](char32_t c) { return c == d; });
}

// The number as the typed keys take it: either decimal mark, or the locale's, and no grouping.
std::optional<Mantissa> ReadAsTyped(std::u32string_view t, char32_t d) {
  return ReadDigits(t, [d](char32_t c) { return c == d || c == U',' || c == U'.'; });
}

// An exponent after its E: an optional sign, then digits.
bool IsExponent(std::u32string_view t) {
  if (!t.empty() && (t.front() == U'+' || t.front() == U'-')) t.remove_prefix(1);
  if (t.empty()) return false;
  for (char32_t c : t) {
    if (!IsDigit(c)) return false;
  }
  return true;
}

bool IsSign(char32_t c) { return c == U'-' || c == 0x2212 || c == U'+'; }

std::variant<PasteKeys, PasteRefusal> ReadOne(std::u32string_view t, char32_t d, char32_t g) {
  PasteKeys keys;
  if (!t.empty() && IsSign(t.front())) {
    keys.changeSign = t.front() != U'+';
    t.remove_prefix(1);
  }
  auto read = [&](std::u32string_view m) {
    std::optional<Mantissa> r = ReadAsLocale(m, d, g);
    return r ? r : ReadAsTyped(m, d);
  };
  const std::size_t e = t.find_first_of(U"eE");
  if (e != std::u32string_view::npos) {
    const bool exponent = read(t.substr(0, e)) && IsExponent(t.substr(e + 1));
    return exponent ? PasteRefusal::Exponent : PasteRefusal::NotANumber;
  }
  const std::optional<Mantissa> m = read(t);
  if (!m) return PasteRefusal::NotANumber;
  if (m->integer.size() + m->fraction.size() > kMaxWrittenDigits) return PasteRefusal::TooManyDigits;
  // leading zeros are typed to no effect on the value; they do not count against the ten
  const std::size_t first = m->integer.find_first_not_of('0');
  const std::string integer = first == std::string::npos ? "0" : m->integer.substr(first);
  if (integer.size() + m->fraction.size() > kMaxDigits) return PasteRefusal::TooManyDigits;
  keys.typed = integer;
  if (m->point) keys.typed += "." + m->fraction;
  return keys;
}

// What a paste reads a text with: the user's separators and currency, as code points.
struct Reader {
  explicit Reader(const numbers::Separators& seps) : d(FirstCodePoint(seps.decimal)), g(FirstCodePoint(seps.group)) {
    for (const std::string* mark : {&seps.currency, &seps.currencyCode}) {
      if (std::optional<std::u32string> cps = numbers::DecodeUtf8(*mark); cps && !cps->empty())
        currencies.push_back(*cps);
    }
  }

  // The longest text, blanks round it aside, that can be read as a number: a sign, a currency
  // mark and the blank after it, then the longest mantissa.
  std::size_t Longest() const {
    std::size_t currency = 0;
    for (const std::u32string& c : currencies) currency = std::max(currency, c.size() + 1);
    return 1 + currency + kLongestMantissa;
  }

  // The number without the user's currency mark before it (after the sign, if any) or after it,
  // at most one space between them; the sign may also follow a currency mark before the number.
  std::u32string WithoutCurrency(std::u32string_view t) const {
    for (const std::u32string& c : currencies) {
      const std::size_t at = !t.empty() && IsSign(t.front()) ? 1 : 0;
      if (t.substr(at).starts_with(c)) {
        std::u32string_view rest = t.substr(at + c.size());
        if (!rest.empty() && IsSpaceLike(rest.front())) rest.remove_prefix(1);
        // one sign at most: before the currency or after it
        if (at == 1 && !rest.empty() && IsSign(rest.front())) return U"";
        return std::u32string(t.substr(0, at)) + std::u32string(rest);
      }
      if (t.ends_with(c)) {
        std::u32string_view rest = t.substr(0, t.size() - c.size());
        if (!rest.empty() && IsSpaceLike(rest.back())) rest.remove_suffix(1);
        return std::u32string(rest);
      }
    }
    return std::u32string(t);
  }

  std::variant<PasteKeys, PasteRefusal> Read(std::u32string_view t) const { return ReadOne(WithoutCurrency(t), d, g); }

  // Why a text longer than any number is refused, told from its first characters alone: digits
  // (with the number's marks, a sign and currency before them) that run on past the longest
  // number are too many digits; anything else among them is no number.
  PasteRefusal TooLong(std::u32string_view t) const {
    const std::u32string head = WithoutCurrency(t.substr(0, Longest() + 1));
    std::u32string_view digits = head;
    if (!digits.empty() && IsSign(digits.front())) digits.remove_prefix(1);
    for (char32_t c : digits) {
      if (!IsDigit(c) && c != d && c != U',' && c != U'.' && !IsGroup(c, g)) return PasteRefusal::NotANumber;
    }
    return digits.empty() ? PasteRefusal::NotANumber : PasteRefusal::TooManyDigits;
  }

  char32_t d, g;
  std::vector<std::u32string> currencies;
};

// The characters of a UTF-8 text, counted up to `most` + 1.
std::size_t CountUpTo(std::string_view s, std::size_t most) {
  std::size_t count = 0;
  for (unsigned char c : s) {
    if ((c & 0xC0U) != 0x80U && ++count > most) break;
  }
  return count;
}

// Why a text longer than the longest number is refused, read from its first characters alone.
PasteRefusal RefuseTooLong(std::string_view text, const Reader& reader) {
  const std::size_t chars = reader.Longest() + 1;
  std::size_t count = 0;
  std::size_t end = 0;
  for (; end < text.size(); ++end) {
    if ((static_cast<unsigned char>(text[end]) & 0xC0U) != 0x80U && ++count > chars) break;
  }
  const std::optional<std::u32string> start = numbers::DecodeUtf8(text.substr(0, end));
  return start ? reader.TooLong(*start) : PasteRefusal::NotANumber;
}

}  // namespace

std::string_view TrimPasteBlanks(std::string_view utf8) {
  std::size_t first = 0;
  while (first < utf8.size()) {
    const auto [cp, length] = DecodeAt(utf8, first);
    if (length == 0 || !IsBlank(cp)) break;
    first += length;
  }
  std::size_t end = utf8.size();
  while (end > first) {
    const auto last = static_cast<unsigned char>(utf8[end - 1]);
    if (last < 0x80) {  // most blanks are ASCII
      if (!IsBlank(last)) break;
      --end;
      continue;
    }
    // the last character starts at the last byte that is no continuation byte
    std::size_t start = end - 1;
    while (start > first && end - start < 4 && (static_cast<unsigned char>(utf8[start]) & 0xC0U) == 0x80U) --start;
    const auto [cp, length] = DecodeAt(utf8, start);
    if (length != end - start || !IsBlank(cp)) break;
    end = start;
  }
  return utf8.substr(first, end - first);
}

std::size_t LongestPaste(const numbers::Separators& seps) { return Reader(seps).Longest(); }

std::variant<PasteKeys, PasteRefusal> ReadPaste(std::string_view utf8, const numbers::Separators& seps) {
  const Reader reader(seps);
  const std::string_view trimmed = TrimPasteBlanks(utf8);
  if (trimmed.empty()) return PasteRefusal::Empty;
  // A text longer than any number is refused from its first characters, the rest unread.
  const std::size_t longest = reader.Longest();
  if (CountUpTo(trimmed, longest) > longest) return RefuseTooLong(trimmed, reader);
  const std::optional<std::u32string> decoded = numbers::DecodeUtf8(trimmed);
  if (!decoded) return PasteRefusal::NotANumber;
  const std::u32string_view text = *decoded;
  std::variant<PasteKeys, PasteRefusal> whole = reader.Read(text);
  if (whole != std::variant<PasteKeys, PasteRefusal>(PasteRefusal::NotANumber)) return whole;

  // Several pieces between blanks, each one shaped as a number, are several numbers.
  std::size_t pieces = 0;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t end = i;
    while (end < text.size() && !IsBlank(text[end])) ++end;
    const auto piece = ReadOne(text.substr(i, end - i), reader.d, reader.g);
    if (piece == std::variant<PasteKeys, PasteRefusal>(PasteRefusal::NotANumber)) return whole;
    ++pieces;
    i = end;
    while (i < text.size() && IsBlank(text[i])) ++i;
  }
  return pieces > 1 ? PasteRefusal::SeveralNumbers : whole;
}

std::optional<PasteRefusal> PasteNumber(platform::ClipboardPort& clipboard, engine::Calculator& calc,
                                        const std::function<void()>& changeSign) {
  const numbers::Separators& seps = calc.tape().separators();
  const Reader reader(seps);
  const std::size_t longest = reader.Longest();
  // one character more than the longest number tells a text too long for one
  const std::optional<std::string> text = clipboard.GetText(longest + 1);
  if (!text) return PasteRefusal::Unreadable;
  // The port cut a longer text after longest + 1 characters, perhaps within blanks that its end
  // does not have: the length it handed over, and not the length once trimmed, tells it.
  const std::variant<PasteKeys, PasteRefusal> read =
      CountUpTo(*text, longest) > longest ? RefuseTooLong(*text, reader) : ReadPaste(*text, seps);
  if (const auto* refusal = std::get_if<PasteRefusal>(&read)) return *refusal;
  const PasteKeys& keys = std::get<PasteKeys>(read);
  if (!calc.TypePasted(keys.typed)) return PasteRefusal::DoesNotFit;
  if (keys.changeSign) changeSign();
  return std::nullopt;
}

std::string_view RefusalText(PasteRefusal refusal) {
  switch (refusal) {
    case PasteRefusal::Empty: return "Nada foi colado: a área de transferência está vazia.";
    case PasteRefusal::Unreadable: return "Nada foi colado: não foi possível ler a área de transferência.";
    case PasteRefusal::NotANumber: return "Nada foi colado: a área de transferência não contém um número.";
    case PasteRefusal::SeveralNumbers: return "Nada foi colado: a área de transferência contém mais de um número.";
    case PasteRefusal::Exponent: return "Nada foi colado: números com expoente não são aceitos.";
    case PasteRefusal::TooManyDigits: return "Nada foi colado: o número tem mais de dez dígitos.";
    case PasteRefusal::DoesNotFit: return "Nada foi colado: o número não cabe no visor.";
  }
  return {};
}

}  // namespace windowdef
