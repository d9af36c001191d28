// Number entry: digits, the decimal point, backspace, C and pi.
//
// The display text is the number being typed. Without decimals it ends with the locale's
// decimal separator D and each digit goes in front of the first D; after a decimal point digits
// are appended. The entry tests look for D as the decimal mark and treat the other of "," and
// "." as a foreign mark (in a locale whose D is neither, both are foreign).
#include <string>

#include "engine/calculator.h"
#include "numbers/format.h"
#include "numbers/text.h"

namespace engine {

namespace {
constexpr double kPi = 3.1415926535;  // ten decimals, the constant the key has always shown
}

void Calculator::NumKey_Click(std::int16_t index) {
  if (index < 0 || index > 9) return;
  Trapped([&] {
    if (EntryInProgress() && ReadoutFull()) {
      FocusOperator5();
      return;
    }
    Focus(platform::ControlId::NumKey, index);
    MarkStatus();
    const std::string& d = seps().decimal;
    if (!EntryInProgress()) {
      s_.Readout = Format(0, tape_.setting().EntryPattern());
      s_.DecimalEntered = false;
    }
    const std::string digit(1, static_cast<char>('0' + index));
    if (s_.DecimalEntered) {
      s_.Readout += digit;
    } else {
      const std::string_view last = numbers::LastChar(s_.Readout);
      if (last != d && !IsForeignMark(last)) s_.Readout += d;
      const std::size_t p = s_.Readout.find(d);
      if (p == std::string::npos) throw numbers::CalcFailure("no decimal separator in the entry");
      s_.Readout = s_.Readout.substr(0, p) + digit + d;
    }
    if (EntryKind() == KeyKind::NEG) s_.Readout.insert(0, "-");
    s_.LastKeyKind = KeyKind::NUMS;
    s_.AfterPercent = false;
    FocusOperator5();
  });
}

void Calculator::EnterDecimalPoint() {
  Trapped([&] {
    if (HasDecimal(s_.Readout)) return;
    if (EntryInProgress() && numbers::CharCount(s_.Readout) == 11) {
      FocusOperator5();
      return;
    }
    Focus(platform::ControlId::Decimal);
    MarkStatus();
    if (EntryKind() == KeyKind::NEG) {
      if (ReadDisplay() != 0) s_.Readout = Format(0, tape_.setting().NegativeZeroPattern());
    } else if (!EntryInProgress()) {
      s_.Readout = Format(0, "0.");
    }
    s_.DecimalEntered = true;
    s_.LastKeyKind = KeyKind::DIGI;
    s_.AfterPercent = false;
    if (ReadoutFull()) {
      RestoreStatus();
    } else {
      FocusOperator5();
    }
  });
}

void Calculator::Decimal_Click() {
  Trapped([&] {
    if (EntryKind() == KeyKind::OPS) s_.Readout = Format(0, "0.");
    EnterDecimalPoint();
    const std::string_view last = numbers::LastChar(s_.Readout);
    if (!HasDecimal(s_.Readout) && last != seps().decimal && !IsForeignMark(last)) {
      s_.Readout += seps().decimal;
    }
  });
}

void Calculator::CmdBack_Click() {
  Trapped([&] {
    if (EntryKind() != KeyKind::NUMS) return;
    if (numbers::CharCount(s_.Readout) <= 2) {
      s_.Readout = "0";
    } else {
      // Foreign marks (a recalled amount's grouping) become D before the last character goes.
      std::string replaced;
      for (char c : s_.Readout) {
        if (IsForeignMark(std::string_view(&c, 1))) {
          replaced += seps().decimal;
        } else {
          replaced += c;
        }
      }
      s_.Readout = numbers::DropLastChar(replaced);
    }
    s_.LastKeyKind = KeyKind::NUMS;
  });
}

void Calculator::CancelEntry_Click() {
  Trapped([&] {
    RestoreStatus();
    s_.LastKeyKind = KeyKind::CE;
    FocusOperator5();
  });
}

void Calculator::CmdPI_Click() {
  Trapped([&] {
    s_.Readout = numbers::PlainNumberText(kPi, seps());
    s_.LastKeyKind = KeyKind::NUMS;
  });
}

}  // namespace engine
