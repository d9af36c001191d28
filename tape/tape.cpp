#include "tape/tape.h"

#include <utility>

#include "numbers/failure.h"
#include "numbers/text.h"
#include "tape/amount.h"

namespace tape {

bool Tape::PrinterOn() const { return printerKnobLeft_ == kPrinterOnLeft; }

std::string Tape::FormatAmount(const numbers::CalcValue& value) const {
  return tape::FormatAmount(value, setting_, seps_);
}

void Tape::PrintTapeLine(const numbers::CalcValue& value, std::string_view symbol) {
  std::string amount = FormatAmount(value);
  amount.append(symbol);
  // Columns are characters: a grouping separator may take several bytes.
  const std::size_t width = numbers::CharCount(amount);
  if (width > static_cast<std::size_t>(kLineWidth)) {
    throw numbers::CalcFailure("tape line longer than " + std::to_string(kLineWidth) + " characters");
  }
  // Appending keeps the cost of a line independent of how long the tape already is.
  text_.append("\r\n");
  text_.append(static_cast<std::size_t>(kLineWidth) - width, ' ');
  text_.append(amount);
  ++lines_;
  paper_.AdvancePaper();
}

void Tape::Label4_Click(int index) {
  // Each zone is tested on its own, in the order the switches were always checked.
  if (index == 1) {
    setting_.Select(Places::Two);
  }
  if (index == 0) {
    setting_.Select(Places::Whole);
  }
  if (index == 2) {
    setting_.Select(Places::Four);
  }
  if (index == 4) {
    printerKnobLeft_ = kPrinterOnLeft;
  }
  if (index == 5) {
    printerKnobLeft_ = kPrinterOffLeft;
    cmdcut_Click();
  }
}

void Tape::cmdcut_Click() {
  // Swapping with an empty string gives the memory of a long tape back, which clear() would keep.
  std::string().swap(text_);
  lines_ = 0;
  ++cuts_;
  paper_.Cut();
}

std::string Tape::ExportBytes() const {
  std::string bytes;
  bytes.reserve(text_.size() + 2);
  bytes.append(text_);
  bytes.append("\r\n");
  return bytes;
}

}  // namespace tape
