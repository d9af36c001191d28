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
  // A pasted number is a number of its own: a number being typed ends here, as at an operator
  // key, and the first pasted digit starts the new one.
  if (EntryInProgress()) s_.LastKeyKind = KeyKind::OPS;
  for (char c : typed) {
    const CalcState before = s_;
    char16_t code = static_cast<unsigned char>(c);
    Form_KeyPress(code);
    // a digit that is taken always changes the state (the first one at least the input kind); a
    // point only marks the entry
    const bool taken = c == '.' ? !before.DecimalEntered && s_.DecimalEntered : s_ != before;
    if (!taken || label1_ != label1) {
      s_ = state;
      saved_ = saved;
      label1_ = label1;
      return false;
    }
  }
  // the whole paste is one step: C puts back what was there before it
  saved_ = state;
  return true;
}

void Calculator::Cancel_Click() {
  Trapped([&] {
    ResetStatus();
    ports_.QueueKey(platform::QueuedKey::Equals);
    PrintIfOn(s_.FirstOperand, "c");
    FocusOperator5();
  });
}

void Calculator::Form_Load() {
  Trapped([&] {
    ResetStatus();
    ports_.QueueKey(platform::QueuedKey::Equals);
  });
}

}  // namespace engine
