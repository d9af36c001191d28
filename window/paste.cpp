#include "window/paste.h"

#include <optional>

#include "engine/calculator.h"

namespace windowdef {
namespace {

constexpr std::size_t kMaxDigits = 10;

// The code points of a UTF-8 text; nothing for a text that is not valid UTF-8.
std::optional<std::u32string> Decode(std::string_view s) {
  std::u32string out;
  for (std::size_t i = 0; i < s.size();) {
    const auto lead = static_cast<unsigned char>(s[i]);
    int extra = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
      cp = lead;
    } else if ((lead & 0xE0U) == 0xC0U) {
      extra = 1;
      cp = lead & 0x1FU;
    } else if ((lead & 0xF0U) == 0xE0U) {
      extra = 2;
      cp = lead & 0x0FU;
    } else if ((lead & 0xF8U) == 0xF0U) {
      extra = 3;
      cp = lead & 0x07U;
    } else {
      return std::nullopt;
    }
    if (i + static_cast<std::size_t>(extra) >= s.size() && extra > 0) return std::nullopt;
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0U) != 0x80U) return std::nullopt;
      cp = (cp << 6U) | (next & 0x3FU);
    }
    out += cp;
    i += 1 + static_cast<std::size_t>(extra);
  }
  return out;
}

char32_t FirstCodePoint(const std::string& s) {
  const std::optional<std::u32string> cps = Decode(s);
  return cps && !cps->empty() ? cps->front() : 0;
}

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

bool IsSpaceLike(char32_t c) { return c == U' ' || c == 0xA0 || c == 0x2007 || c == 0x202F; }

bool IsBlank(char32_t c) {
  return IsSpaceLike(c) || c == U'\t' || c == U'\n' || c == U'\r' || c == U'\v' || c == U'\f';
}

bool IsApostropheLike(char32_t c) { return c == U'\'' || c == 0x2019; }

// A grouping mark of the user's separator g: g itself, and its look-alikes, since a number copied
// from elsewhere may group with another kind of space or apostrophe.
bool IsGroup(char32_t c, char32_t g) {
  return c == g || (IsSpaceLike(g) && IsSpaceLike(c)) || (IsApostropheLike(g) && IsApostropheLike(c));
}

std::u32string_view Trim(std::u32string_view t) {
  while (!t.empty() && IsBlank(t.front())) t.remove_prefix(1);
  while (!t.empty() && IsBlank(t.back())) t.remove_suffix(1);
  return t;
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

std::variant<PasteKeys, PasteRefusal> ReadOne(std::u32string_view t, char32_t d, char32_t g) {
  PasteKeys keys;
  if (!t.empty() && (t.front() == U'-' || t.front() == 0x2212)) {
    keys.changeSign = true;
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
  // leading zeros are typed to no effect on the value; they do not count against the ten
  const std::size_t first = m->integer.find_first_not_of('0');
  const std::string integer = first == std::string::npos ? "0" : m->integer.substr(first);
  if (integer.size() + m->fraction.size() > kMaxDigits) return PasteRefusal::TooManyDigits;
  keys.typed = integer;
  if (m->point) keys.typed += "." + m->fraction;
  return keys;
}

}  // namespace

std::variant<PasteKeys, PasteRefusal> ReadPaste(std::string_view utf8, const numbers::Separators& seps) {
  const std::optional<std::u32string> decoded = Decode(utf8);
  if (!decoded) return PasteRefusal::NotANumber;
  const std::u32string_view text = Trim(*decoded);
  if (text.empty()) return PasteRefusal::Empty;
  const char32_t d = FirstCodePoint(seps.decimal);
  const char32_t g = FirstCodePoint(seps.group);
  std::variant<PasteKeys, PasteRefusal> whole = ReadOne(text, d, g);
  if (whole != std::variant<PasteKeys, PasteRefusal>(PasteRefusal::NotANumber)) return whole;

  // Several pieces between blanks, each one shaped as a number, are several numbers.
  std::size_t pieces = 0;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t end = i;
    while (end < text.size() && !IsBlank(text[end])) ++end;
    const auto piece = ReadOne(text.substr(i, end - i), d, g);
    if (piece == std::variant<PasteKeys, PasteRefusal>(PasteRefusal::NotANumber)) return whole;
    ++pieces;
    i = end;
    while (i < text.size() && IsBlank(text[i])) ++i;
  }
  return pieces > 1 ? PasteRefusal::SeveralNumbers : whole;
}

std::optional<PasteRefusal> PasteNumber(platform::ClipboardPort& clipboard, engine::Calculator& calc,
                                        const std::function<void()>& changeSign) {
  const std::optional<std::string> text = clipboard.GetText();
  if (!text) return PasteRefusal::Unreadable;
  const std::variant<PasteKeys, PasteRefusal> read = ReadPaste(*text, calc.tape().separators());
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
