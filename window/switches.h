#pragma once

#include <cstdint>
#include <span>

#include "tape/decimal_setting.h"
#include "window/controls.h"

namespace tape {
class Tape;
}

namespace windowdef {

/// The two switches on the face, each moved by clicking one of its zones (Label4).
enum class Switch : std::uint8_t { None, Printer, Decimal };

/// One zone of a switch: the Label4 it is, the switch and the position it selects.
struct SwitchZone {
  std::int16_t index;  ///< Label4's index
  Switch which;
  tape::Places places;  ///< the decimal switch's position (Decimal zones)
  bool printerOn;       ///< the printer switch's position (Printer zones)
};

/// Every zone that moves a switch, as the tape's Label4_Click takes them: 0-2 the decimal
/// switch (none, two, four places), 4 and 5 the printer's (on, off). Label4(3) moves nothing.
std::span<const SwitchZone> SwitchZones();

/// The switch a control moves when clicked: Switch::None for anything but a switch zone.
Switch SwitchOf(const ControlDef& def);

/// Whether a zone's position is the one its switch stands at now; false for a non-zone.
bool ZoneSelected(const ControlDef& zone, const tape::Tape& tape);

/// The zone of the decimal switch that selects a number of places.
const ControlDef& ZoneSelecting(tape::Places places);

/// The knob a switch's zones move (Image4 the printer's, Image3 the decimal switch's).
ControlId KnobOf(Switch which);

}  // namespace windowdef
