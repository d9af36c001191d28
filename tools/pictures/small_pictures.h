#pragma once

#include <QImage>

namespace pictures {

/// Returns the printer's roller, 93 x 25: a dark knurled cylinder lying across the paper exit.
QImage PaintRoller();

/// Returns the switch knob, 10 x 12: a small round knob standing in its slot.
QImage PaintKnob();

/// The ways a small arrow picture can point.
enum class ArrowDirection { kUp, kDown, kRight };

/// Returns a black arrow on the grey button face: 7 x 9 up or down, 9 x 7 to the right.
QImage PaintArrow(ArrowDirection direction);

/// Returns the cut button's sign, 13 x 10: a black pair of scissors on transparent.
QImage PaintScissors();

/// Returns the pointing-hand cursor, 32 x 32 on transparent, its finger tip at (9, 1).
QImage PaintHandCursor();

}  // namespace pictures
