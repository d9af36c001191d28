// What a key or a click can change in the model, compared whole.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "engine/calculator.h"
#include "tape/tape.h"

namespace testsupport {

/// Everything a key can change in the model: the calculator and its snapshot, the tape, the
/// paper and the switches (which place their knobs).
struct KeyEffects {
  engine::CalcState state, snapshot;
  std::string label1, tape;
  std::uint64_t cuts = 0;
  bool printerOn = false;
  tape::Places places = tape::Places::Two;
  double paperTop = 0;
  bool operator==(const KeyEffects&) const = default;
};

inline KeyEffects KeyEffectsOf(const engine::Calculator& calc, const tape::Tape& tape) {
  return {calc.state(),    calc.snapshot(),  calc.Label1(),           tape.Text(),
          tape.CutCount(), tape.PrinterOn(), tape.setting().places(), tape.paper().geometry().Text1Top};
}

/// What a failed comparison shows.
inline std::ostream& operator<<(std::ostream& out, const KeyEffects& e) {
  return out << "display " << e.state.Readout << ", error '" << e.label1 << "', " << e.tape.size() << " tape bytes, "
             << e.cuts << " cuts, printer " << (e.printerOn ? "on" : "off") << ", places " << static_cast<int>(e.places)
             << ", paper top " << e.paperTop;
}

}  // namespace testsupport
