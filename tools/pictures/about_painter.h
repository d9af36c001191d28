#pragma once

#include <QImage>

namespace pictures {

/// Returns the about box's notice, 414 x 209: dark text on white inside a red frame. At a scale
/// above 1 it is drawn as many times larger (rounded up) for a denser screen.
QImage PaintAboutNotice(double scale = 1.0);

}  // namespace pictures
