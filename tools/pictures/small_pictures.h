#pragma once

#include <QImage>

// Each picture is painted at a scale: 1 for the window's own, more for a denser screen. The sizes
// below are at 1; at a scale the picture is as many times larger, rounded up.
namespace pictures {

/// Returns the printer's roller, 93 x 25: a dark knurled cylinder lying across the paper exit.
QImage PaintRoller(double scale = 1.0);

/// Returns the switch knob, 10 x 12: a small round knob standing in its slot.
QImage PaintKnob(double scale = 1.0);

/// The ways a small arrow picture can point.
enum class ArrowDirection { kUp, kDown, kRight };

/// Returns a black arrow on the grey button face: 7 x 9 up or down, 9 x 7 to the right.
QImage PaintArrow(ArrowDirection direction, double scale = 1.0);

/// Returns the cut button's sign, 13 x 10: a black pair of scissors on transparent.
QImage PaintScissors(double scale = 1.0);

/// Returns the pointing-hand cursor, 32 x 32 on transparent, its finger tip at (9, 1).
QImage PaintHandCursor(double scale = 1.0);

}  // namespace pictures
