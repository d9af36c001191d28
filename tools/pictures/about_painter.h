#pragma once

#include <QImage>

namespace pictures {

/// Returns the about box's notice, 414 x 209: dark text on white inside a red frame.
QImage PaintAboutNotice();

}  // namespace pictures
