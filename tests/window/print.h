// How the tests print the window's geometry in their messages.
#pragma once

#include <ostream>

#include "window/geometry.h"

namespace windowdef {

inline void PrintTo(const Rect& r, std::ostream* out) {
  *out << "(" << r.x << "," << r.y << " " << r.width << "x" << r.height << ")";
}

inline void PrintTo(const Point& p, std::ostream* out) { *out << "(" << p.x << "," << p.y << ")"; }

}  // namespace windowdef
