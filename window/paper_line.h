#pragma once

#include <cstdint>
#include <string_view>

namespace windowdef {

/// Returns true when a tape line's amount is negative: the amount (the line without its
/// one-character symbol, blanks trimmed) starts with "-". A line of a bare symbol, "-" included,
/// is not.
bool IsNegativeLine(std::string_view line);

/// Returns the ink a tape line is printed in, on the paper and in a printout: the negative ink
/// for a negative amount (the whole line, its symbol too), else the paper's ink.
std::uint32_t InkOf(std::string_view line);

/// The blanks between the paper's right edge and the symbol column, and between the amount and
/// the symbol column, in pixels.
inline constexpr int kPaperRightMargin = 3;
inline constexpr int kPaperSymbolGap = 2;

/// Where one line of the paper goes in a strip of the given width, columns only (the line's row
/// is its own). A line of amount, blank and one-character symbol sets the symbol centred in a
/// cell of its own at the right, and the amount right-aligned against the cell, less a gap; an
/// amount wider than the room left of it is condensed to the room. Any other line is set
/// right-aligned as it is.
struct LineLayout {
  std::string_view amount;  ///< what is set right-aligned (blanks trimmed when there is a symbol)
  std::string_view symbol;  ///< the symbol, empty for a line without one
  int symbolLeft = 0;       ///< the symbol's cell
  int symbolWidth = 0;
  int amountRight = 0;     ///< the amount ends just left of this column
  double amountWidth = 0;  ///< the amount's own width
  double scale = 1;        ///< below 1 when the amount is condensed to its room
  std::uint32_t ink = 0;

  /// Returns where the amount's ink starts.
  double AmountLeft() const { return amountRight - amountWidth * scale; }
  /// Sets the amount's own width, and condenses an amount of a line with a symbol that is wider
  /// than its room.
  void Fit(double width);
};

/// Returns the parts of a line of the tape and their columns on a strip `width` pixels wide,
/// with a symbol cell `symbolCell` pixels wide (the width of "M" in the paper's font), before
/// the amount is measured.
LineLayout LineParts(std::string_view line, int width, int symbolCell);

/// Lays out a line of the tape on a strip `width` pixels wide, with a symbol cell `symbolCell`
/// pixels wide; `widthOf(text)` returns the width of a UTF-8 text in the paper's font, in pixels,
/// and is asked for the amount only.
template <typename WidthOf>
LineLayout LayOutLine(std::string_view line, int width, int symbolCell, WidthOf&& widthOf) {
  LineLayout layout = LineParts(line, width, symbolCell);
  layout.Fit(widthOf(layout.amount));
  return layout;
}

}  // namespace windowdef
