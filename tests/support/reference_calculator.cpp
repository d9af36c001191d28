/*
 * Follows every action on the calculator with Drain, so the keys its handlers queued are typed
 * before the caller looks at the model.
 */
#include "tests/support/reference_calculator.h"

namespace testsupport {

// calc is handed tape and ports, which the header declares before it, so both are built before
// calc uses them.
ReferenceCalculator::ReferenceCalculator(const numbers::Separators& seps, bool load) : tape(seps), calc(tape, ports) {
  if (load) {
    calc.Form_Load();
    Drain();
  }
}

bool ReferenceCalculator::Click(const windowdef::ControlDef& def) {
  const bool result = windowdef::RunClick(def, calc);
  Drain();
  return result;
}

char16_t ReferenceCalculator::Type(char16_t key) {
  calc.Form_KeyPress(key);
  Drain();
  return key;
}

void ReferenceCalculator::Drain() { DrainInto(ports.keys, calc); }

}  // namespace testsupport
