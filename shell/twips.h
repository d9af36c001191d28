#pragma once

#include <QPoint>
#include <QRect>

#include "window/geometry.h"

namespace shell {

/// Returns the QRect of a rectangle of the window's definition.
inline QRect ToQRect(const windowdef::Rect& r) { return QRect(r.x, r.y, r.width, r.height); }

/// Returns the QPoint of a point of the window's definition.
inline QPoint ToQPoint(windowdef::Point p) { return QPoint(p.x, p.y); }

}  // namespace shell
