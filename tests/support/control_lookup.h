// Controls of the window's table as the tests name and find them.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "window/controls.h"

namespace testsupport {

/// A control as failure messages name it: "NumKey(7)", or "Readout" for a single control.
inline std::string NameOf(std::string_view name, std::int16_t index) {
  return index < 0 ? std::string(name) : std::string(name) + "(" + std::to_string(index) + ")";
}
inline std::string NameOf(const windowdef::ControlDef& def) { return NameOf(def.name, def.index); }
/// "nothing" where no control is.
inline std::string NameOf(const windowdef::ControlDef* def) { return def == nullptr ? "nothing" : NameOf(*def); }

/// The control a press at a point reaches by the table alone (the places of its rows, whatever
/// moves them): the top-most one there that takes the mouse, windows and drawn ones alike.
inline const windowdef::ControlDef* TopmostAt(windowdef::Point p) {
  const std::span<const windowdef::ControlDef* const> order = windowdef::StackingOrder();
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    if ((*it)->kind == windowdef::ControlKind::Line || (*it)->kind == windowdef::ControlKind::Timer) continue;
    if ((*it)->place().contains(p)) return *it;
  }
  return nullptr;
}

}  // namespace testsupport
