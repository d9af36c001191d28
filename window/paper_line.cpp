#include "window/paper_line.h"

#include "window/paper.h"

namespace windowdef {
namespace {

constexpr bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Where the line's last character starts (a character of several UTF-8 bytes counts as one).
std::size_t LastCharacter(std::string_view line) {
  std::size_t at = line.size() - 1;
  while (at > 0 && IsContinuation(line[at])) --at;
  return at;
}

// Where the symbol of "amount, blank, one-character symbol" starts, or npos for another line.
std::size_t SymbolAt(std::string_view line) {
  if (line.size() < 2) return std::string_view::npos;
  const std::size_t last = LastCharacter(line);
  return last >= 1 && line[last - 1] == ' ' ? last : std::string_view::npos;
}

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') + 1 - first);
}

// Whether an amount, blanks trimmed, is negative.
bool IsNegativeAmount(std::string_view trimmed) { return !trimmed.empty() && trimmed.front() == '-'; }

}  // namespace

bool IsNegativeLine(std::string_view line) {
  const std::size_t symbol = SymbolAt(line);
  return IsNegativeAmount(Trimmed(symbol == std::string_view::npos ? line : line.substr(0, symbol - 1)));
}

std::uint32_t InkOf(std::string_view line) { return IsNegativeLine(line) ? kPaperNegativeInk : kPaperInk; }

LineLayout LineParts(std::string_view line, int width, int symbolCell) {
  LineLayout out;
  const int right = width - kPaperRightMargin;
  const std::size_t symbol = SymbolAt(line);
  if (symbol == std::string_view::npos) {
    out.amount = line;
    out.amountRight = right;
    out.symbolLeft = right;
    out.ink = IsNegativeAmount(Trimmed(line)) ? kPaperNegativeInk : kPaperInk;
    return out;
  }
  out.symbol = line.substr(symbol);
  out.symbolLeft = right - symbolCell;
  out.symbolWidth = symbolCell;
  out.amountRight = out.symbolLeft - kPaperSymbolGap;
  out.amount = Trimmed(line.substr(0, symbol - 1));
  out.ink = IsNegativeAmount(out.amount) ? kPaperNegativeInk : kPaperInk;
  return out;
}

void LineLayout::Fit(double width) {
  amountWidth = width;
  scale = 1;
  // the longest amounts do not fit the narrow paper: they are printed condensed (a line without
  // a symbol is set as it is)
  if (!symbol.empty() && amountWidth > amountRight && amountRight > 0) scale = amountRight / amountWidth;
}

}  // namespace windowdef
