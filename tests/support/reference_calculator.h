// The calculator alone, as a window drives it: what a window's clicks and keys should leave in
// the model, to compare a window's with.
#pragma once

#include "engine/calculator.h"
#include "numbers/separators.h"
#include "tape/tape.h"
#include "tests/support/locales.h"
#include "tests/support/recording_ports.h"
#include "window/click.h"
#include "window/controls.h"

namespace testsupport {

/// A calculator on a real tape and recording ports. Every click (through windowdef::RunClick, as
/// every window dispatches one) and every typed key is followed by the keys the handlers queued,
/// typed in order as a window's input does.
class ReferenceCalculator {
 public:
  /// Builds the calculator and, unless told not to, runs the start-up (Form_Load and its queued "=").
  explicit ReferenceCalculator(const numbers::Separators& seps = kComma, bool load = true);

  bool Click(const windowdef::ControlDef& def);
  /// Types one character through Form_KeyPress and returns the code as the handler left it.
  char16_t Type(char16_t key);
  /// Types every queued keystroke through Form_KeyPress, in order.
  void Drain();

  tape::Tape tape;
  RecordingEnginePorts ports;
  engine::Calculator calc;
};

}  // namespace testsupport
