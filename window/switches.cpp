/*
 * Maps each Label4 zone to a switch position through one table, kZones; ZoneOf finds a row by
 * Label4 index, and the public functions read that row to tell the switch, whether the tape stands
 * at its position, and which zone selects a number of places.
 */
#include "window/switches.h"

#include <array>

#include "tape/tape.h"

namespace windowdef {
namespace {

using tape::Places;

// Index 3 has no row and so moves nothing; the printer rows' Places::Two is never read here.
constexpr std::array kZones = {
    SwitchZone{0, Switch::Decimal, Places::Whole, false}, SwitchZone{1, Switch::Decimal, Places::Two, false},
    SwitchZone{2, Switch::Decimal, Places::Four, false},  SwitchZone{4, Switch::Printer, Places::Two, true},
    SwitchZone{5, Switch::Printer, Places::Two, false},
};

const SwitchZone* ZoneOf(const ControlDef& def) {
  if (def.id != ControlId::Label4) return nullptr;
  for (const SwitchZone& zone : kZones) {
    if (zone.index == def.index) return &zone;
  }
  return nullptr;
}

}  // namespace

std::span<const SwitchZone> SwitchZones() { return kZones; }

Switch SwitchOf(const ControlDef& def) {
  const SwitchZone* zone = ZoneOf(def);
  return zone != nullptr ? zone->which : Switch::None;
}

bool ZoneSelected(const ControlDef& def, const tape::Tape& tape) {
  const SwitchZone* zone = ZoneOf(def);
  if (zone == nullptr) return false;
  return zone->which == Switch::Decimal ? tape.setting().places() == zone->places : tape.PrinterOn() == zone->printerOn;
}

const ControlDef& ZoneSelecting(Places places) {
  for (const SwitchZone& zone : kZones) {
    if (zone.which == Switch::Decimal && zone.places == places) return Row(ControlId::Label4, zone.index);
  }
  // A Places value that no zone holds falls back to Label4(1).
  return Row(ControlId::Label4, 1);
}

ControlId KnobOf(Switch which) { return which == Switch::Decimal ? ControlId::Image3 : ControlId::Image4; }

}  // namespace windowdef
