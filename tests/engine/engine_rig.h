// A calculator wired to a real tape and to recording ports, worked by the tokens the
// black-box cases use; queued keystrokes are handled after each token as the window does.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "numbers/separators.h"
#include "tests/support/locales.h"
#include "tests/support/reference_calculator.h"

namespace enginetest {

using testsupport::kArabic;
using testsupport::kComma;
using testsupport::kFrench;
using testsupport::kPoint;

class Rig : public testsupport::ReferenceCalculator {
 public:
  /// Builds the calculator and runs the start-up (Form_Load and its queued "=").
  explicit Rig(const numbers::Separators& seps = kComma, bool load = true) : ReferenceCalculator(seps, load) {}

  /// Applies blank-separated tokens; a word made only of digits is split into digits.
  void Keys(std::string_view tokens);
  /// Applies one token (a click, a switch, or "k" and a typed character), then drains.
  void Press(std::string_view token);

  /// The printed lines, without the empty first line of the tape text.
  std::vector<std::string> TapeLines() const;
};

/// One case worked from the state at rest after start-up, with what must be seen afterwards.
struct Row {
  const char* keys;
  const char* display;
  const char* tape = "";    ///< compact tape lines (see ExpectedTape); nullptr: not checked
  const char* label1 = "";  ///< "" or "error"
  const char* memo = "";    ///< lblmemoflag: "" before any memory key, then "M" or " "
  const numbers::Separators* seps = &kComma;
};

/// Works one row in a fresh rig and checks display, Label1, memory indicator and tape.
void ExpectRow(const Row& row);

/// With the printer off, raises -6350 to the 81st power by four cubes: the display then shows
/// about -1.06E+308 written in full, near the end of the double range.
void MakeHugeNegativeDisplay(Rig& rig);

/// Expands "2,00 +; 3,00 _" into right-aligned 20-character lines ("_" is the blank symbol).
std::vector<std::string> ExpectedTape(std::string_view compact);

}  // namespace enginetest
