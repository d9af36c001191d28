// Typed characters, all clear and start-up.
#include <string>
#include <string_view>

#include "engine/calculator.h"

namespace engine {

namespace {
constexpr char16_t kBackspace = 8;
constexpr char16_t kEnter = 13;
}  // namespace

void Calculator::KeyboardDecimalPoint() {
  if (EntryKind() == KeyKind::OPS) s_.Readout = Format(0, "0.");
  EnterDecimalPoint();
}

void Calculator::Form_KeyPress(char16_t& keyAscii) {
  // Every handler below traps its own failures; this trap only guarantees that nothing
  // escapes to the window whatever a handler does.
  Trapped([&] {
    MarkStatus();
    if (keyAscii == kBackspace) Cancel_Click();
    if (keyAscii >= u'0' && keyAscii <= u'9') {
      NumKey_Click(static_cast<std::int16_t>(keyAscii - u'0'));
      return;
    }
    switch (keyAscii) {
      case u'+': Operator_Click(0); break;
      case u'-': Operator_Click(1); break;
      case u'*': Operator_Click(2); break;
      case u'/': Operator_Click(3); break;
      case u'=':
      case kEnter: Operator_Click(4); break;
      case u'%': percent_Click(0); break;
      case u',':
        keyAscii = u'.';
        KeyboardDecimalPoint();
        break;
      case u'.': KeyboardDecimalPoint(); break;
      default:
        keyAscii = 0;  // dropped: letters, blanks, backspace after its all clear
        break;
    }
  });
}

bool Calculator::TypePasted(std::string_view typed) {
  const CalcState state = s_;
  const CalcState saved = saved_;
  const std::string label1 = label1_;
  for (char c : typed) {
    const std::string before = s_.Readout;
    const bool pointBefore = s_.DecimalEntered;
    char16_t code = static_cast<unsigned char>(c);
    Form_KeyPress(code);
    // a digit that is taken always adds a character; a point only marks the entry
    const bool taken = c == '.' ? !pointBefore && s_.DecimalEntered : s_.Readout != before;
    if (!taken || label1_ != label1) {
      s_ = state;
      saved_ = saved;
      label1_ = label1;
      return false;
    }
  }
  return true;
}

void Calculator::Cancel_Click() {
  Trapped([&] {
    ResetStatus();
    ports_.QueueKeystrokes("=");
    PrintIfOn(s_.FirstOperand, "c");
    FocusOperator5();
  });
}

void Calculator::Form_Load() {
  Trapped([&] {
    ResetStatus();
    ports_.QueueKeystrokes("=");
  });
}

}  // namespace engine
