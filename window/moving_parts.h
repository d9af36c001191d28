#pragma once

#include <cstdint>

#include "window/geometry.h"

namespace tape {
struct PaperGeometry;
class Tape;
}  // namespace tape

namespace windowdef {

/// Where the moving parts stand, in window pixels.
struct PartPlaces {
  Point roller;
  Rect line;
  Point printerKnob, decimalKnob;
};

/// The columns of the paper strip (Text1) in window pixels; its rows come from PaperEdges.
Rect PaperColumn();

/// The paper strip's top and bottom edges in window pixels (bottom just below it), each rounded
/// on its own as every control's edge is. 64 bits hold the edges of any tape: a long tape's top
/// lies far above the window.
struct PaperEdges {
  std::int64_t top;
  std::int64_t bottom;
  bool operator==(const PaperEdges&) const = default;
};
PaperEdges PaperEdgesAt(const tape::PaperGeometry& g);

/// Where the roller's top-left corner stands, in window pixels.
Point RollerAt(const tape::PaperGeometry& g);
/// The line across the roller (Line1): one pixel high, at the row the paper puts it on.
Rect LineAt(const tape::PaperGeometry& g);
/// The patch of skin the roller and its line move in: every place the paper puts them in a
/// whole cycle of feeds and drops, for a roller picture of the given size.
Rect RollerPatch(int rollerWidth, int rollerHeight);

/// Where the printer switch's knob (Image4) stands, in window pixels.
Point PrinterKnobAt(const tape::Tape& tape);
/// Where the decimal switch's knob (Image3) stands, in window pixels.
Point DecimalKnobAt(const tape::Tape& tape);

}  // namespace windowdef
