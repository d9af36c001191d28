#pragma once

#include <functional>

#include "window/controls.h"
#include "window/geometry.h"
#include "window/moving_parts.h"

namespace windowdef {

/// Whether a control has a window of its own that takes its own presses (the buttons, the
/// paper, the option buttons); the rest are drawn on the window and found by PressTarget.
bool HasOwnWindow(const ControlDef& def);

/// Whether a control takes a press where it stands, covering what lies below it: every drawn
/// control but the line (the roller takes the presses on it) and the timer.
bool TakesPress(const ControlDef& def);

/// The roller's rectangle where it stands, in window pixels (its picture fills its place).
Rect RollerRect(Point roller);

/// Where a drawn control stands now, in window pixels: its place in the table, the knobs where
/// their switches put them.
Rect PlaceNow(const ControlDef& def, const PartPlaces& parts);

/// Whether a press at `p` (window pixels) is the roller's own: on the roller or its line where
/// they stand now. The skin round them, inside the roller's patch, moves the window as the rest
/// of the skin does.
bool RollerKeepsPress(Point p, const PartPlaces& parts);

/// The drawn control a press at `p` (window pixels) goes to: the topmost one that takes a press
/// there (the roller only where it keeps it); nullptr off the skin. A press on the skin
/// (Image1) moves the window; a left click on a label runs its handler on release. `placeOf`
/// gives where a control stands when the window knows better (a label sized to its caption);
/// without it, PlaceNow.
const ControlDef* PressTarget(Point p, const PartPlaces& parts,
                              const std::function<Rect(const ControlDef&)>& placeOf = {});

}  // namespace windowdef
