#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "numbers/calc_value.h"
#include "numbers/separators.h"
#include "tape/decimal_setting.h"
#include "tape/paper.h"

namespace tape {

/// The printer: the decimal setting, the printer switch, the tape text and the paper it is
/// printed on. The tape text starts empty; every printed line is appended as CR LF followed by
/// the 20-character line, so a non-empty text begins with a line break and never ends with one.
class Tape {
 public:
  static constexpr int kLineWidth = 20;
  static constexpr int kPrinterOnLeft = 980;
  static constexpr int kPrinterOffLeft = 1060;

  explicit Tape(numbers::Separators seps) : seps_(std::move(seps)) {}

  const numbers::Separators& separators() const { return seps_; }
  DecimalSetting& setting() { return setting_; }
  const DecimalSetting& setting() const { return setting_; }
  Paper& paper() { return paper_; }
  const Paper& paper() const { return paper_; }

  /// The tape text (Text1.Text).
  const std::string& Text() const { return text_; }
  /// Number of lines printed since the start or the last cut.
  std::size_t LineCount() const { return lines_; }
  /// Number of cuts so far; a view that saw an older count must start again from an empty text.
  std::uint64_t CutCount() const { return cuts_; }

  /// Image4.Left: 980 while the printer is on, 1060 while it is off.
  int PrinterKnobLeft() const { return printerKnobLeft_; }
  /// True exactly when the printer knob stands at 980.
  bool PrinterOn() const;

  /// FormatAmount of the value with the current setting and separators.
  std::string FormatAmount(const numbers::CalcValue& value) const;

  /// Appends one right-aligned 20-character line (blanks, the amount, the one-character symbol)
  /// and feeds the paper. A line longer than 20 characters raises numbers::CalcFailure before
  /// anything changes.
  void PrintTapeLine(const numbers::CalcValue& value, std::string_view symbol);

  /// The click zones of the two switches: 0 whole numbers, 1 two places, 2 four places,
  /// 3 nothing, 4 printer on, 5 printer off (which cuts the tape every time).
  void Label4_Click(int index);

  /// Empties the tape text and makes the paper the short strip of a cut.
  void cmdcut_Click();

  /// The bytes of the export file: the tape text followed by CR LF (UTF-8).
  std::string ExportBytes() const;

 private:
  numbers::Separators seps_;
  DecimalSetting setting_;
  Paper paper_;
  std::string text_;
  std::size_t lines_ = 0;
  std::uint64_t cuts_ = 0;
  int printerKnobLeft_ = kPrinterOnLeft;
};

}  // namespace tape
