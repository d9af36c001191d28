/*
 * Maps a control's id to the one handler that a click on it runs, on the calculator, on its tape
 * or on the tape's paper. The control's index goes only to the handlers that take one.
 */
#include "window/click.h"

#include "engine/calculator.h"

namespace windowdef {

bool RunClick(const ControlDef& def, engine::Calculator& calc) {
  // For example, a NumKey with index 7 calls NumKey_Click(7); handlers without an argument never
  // see the index.
  const std::int16_t i = def.index;
  // The tape is taken from the calculator, so the tape and paper handlers act on the calculator's
  // own tape.
  tape::Tape& tape = calc.tape();
  switch (def.id) {
    case ControlId::NumKey: calc.NumKey_Click(i); break;
    case ControlId::Decimal: calc.Decimal_Click(); break;
    case ControlId::Operator: calc.Operator_Click(i); break;
    case ControlId::percent: calc.percent_Click(i); break;
    case ControlId::sqroot: calc.sqroot_Click(); break;
    case ControlId::CmdPI: calc.CmdPI_Click(); break;
    case ControlId::CmdBack: calc.CmdBack_Click(); break;
    case ControlId::quadrado: calc.quadrado_Click(i); break;
    case ControlId::cubo: calc.cubo_Click(); break;
    case ControlId::INVERSE: calc.INVERSE_Click(i); break;
    case ControlId::SINAL: calc.SINAL_Click(i); break;
    case ControlId::Cancel: calc.Cancel_Click(); break;
    case ControlId::CancelEntry: calc.CancelEntry_Click(); break;
    case ControlId::MemoKey: calc.MemoKey_Click(i); break;
    case ControlId::Label4: tape.Label4_Click(i); break;
    case ControlId::cmdavanca: tape.paper().cmdavanca_Click(); break;
    case ControlId::cmdvolta: tape.paper().cmdvolta_Click(); break;
    case ControlId::cmdcut: tape.cmdcut_Click(); break;
    default: return false;  // the window's own keys and areas, the display, legends and pictures
  }
  // True means a handler was reached; a handler that throws leaves before this line.
  return true;
}

}  // namespace windowdef
