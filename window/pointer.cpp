/*
 * Decides which drawn control a press belongs to. PressTarget walks StackingOrder from its last
 * entry back. It skips controls that have a window of their own and those that take no press, and
 * returns the first whose rectangle holds the point. The knobs' rectangles follow PartPlaces, and
 * the roller answers only on its picture or its line.
 */
#include "window/pointer.h"

namespace windowdef {

bool HasOwnWindow(const ControlDef& def) {
  switch (def.kind) {
    case ControlKind::FlatButton:
    case ControlKind::SystemButton:
    case ControlKind::TextBox:
    case ControlKind::OptionButton: return true;
    default: return false;
  }
}

bool TakesPress(const ControlDef& def) { return def.kind != ControlKind::Line && def.kind != ControlKind::Timer; }

// The roller's size is taken from Image2's place in the table; only its corner moves with
// PartPlaces.
Rect RollerRect(Point roller) {
  const Rect place = Row(ControlId::Image2).place();
  return {roller.x, roller.y, place.width, place.height};
}

// Each knob keeps its table size and takes its corner from PartPlaces: Image4 from printerKnob and
// Image3 from decimalKnob.
Rect PlaceNow(const ControlDef& def, const PartPlaces& parts) {
  const Rect place = def.place();
  switch (def.id) {
    case ControlId::Image4: return {parts.printerKnob.x, parts.printerKnob.y, place.width, place.height};
    case ControlId::Image3: return {parts.decimalKnob.x, parts.decimalKnob.y, place.width, place.height};
    default: return place;
  }
}

bool RollerKeepsPress(Point p, const PartPlaces& parts) {
  return RollerRect(parts.roller).contains(p) || parts.line.contains(p);
}

const ControlDef* PressTarget(Point p, const PartPlaces& parts, const std::function<Rect(const ControlDef&)>& placeOf) {
  const std::span<const ControlDef* const> order = StackingOrder();
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    const ControlDef& def = **it;
    if (HasOwnWindow(def) || !TakesPress(def)) continue;
    // placeOf replaces PlaceNow for every control except the roller, which is always tested
    // through RollerKeepsPress.
    const bool hit = def.kind == ControlKind::Roller ? RollerKeepsPress(p, parts)
                     : placeOf                       ? placeOf(def).contains(p)
                                                     : PlaceNow(def, parts).contains(p);
    if (hit) return &def;
  }
  return nullptr;
}

}  // namespace windowdef
