#include "window/moving_parts.h"

#include <cmath>

#include "tape/paper.h"
#include "tape/tape.h"
#include "window/controls.h"

namespace windowdef {
namespace {

// The line keeps the columns of its row in the table; only its row moves.
Rect LineColumns() {
  static const Rect columns = Row(ControlId::Line1).place();
  return columns;
}

}  // namespace

Rect PaperColumn() {
  static const Rect column = Row(ControlId::Text1).place();
  return column;
}

PaperEdges PaperEdgesAt(const tape::PaperGeometry& g) {
  const auto pixels = [](double twips) { return static_cast<std::int64_t>(std::llround(twips / kTwipsPerPixel)); };
  return {pixels(g.Text1Top), pixels(g.Text1Top + g.Text1Height)};
}

Point RollerAt(const tape::PaperGeometry& g) { return {TwipsToPixels(g.Image2Left), TwipsToPixels(g.Image2Top)}; }

Rect LineAt(const tape::PaperGeometry& g) {
  const Rect columns = LineColumns();
  return {columns.x, TwipsToPixels(g.Line1Y1), columns.width, 1};
}

Rect RollerPatch(int rollerWidth, int rollerHeight) {
  tape::Paper paper;
  Rect patch;
  const auto take = [&] {
    const Point roller = RollerAt(paper.geometry());
    patch = patch.united({roller.x, roller.y, rollerWidth, rollerHeight}).united(LineAt(paper.geometry()));
  };
  take();
  // the line climbs a step at every feed and starts again at the bottom every ten
  for (int feed = 0; feed < 12; ++feed) {
    paper.AdvancePaper();
    take();
    paper.Timer1_Timer();
    take();
  }
  return patch;
}

Point PrinterKnobAt(const tape::Tape& tape) {
  return {TwipsToPixels(tape.PrinterKnobLeft()), TwipsToPixels(kKnobTopTwips)};
}

Point DecimalKnobAt(const tape::Tape& tape) {
  return {TwipsToPixels(tape.setting().KnobLeft()), TwipsToPixels(kKnobTopTwips)};
}

}  // namespace windowdef
