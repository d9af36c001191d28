#pragma once

#include <QImage>

namespace pictures {

/// Returns the program's icon at the given square size: a small printing calculator with a
/// strip of paper rising from its printer. Sizes under 24 get a simpler drawing.
QImage PaintIcon(int size);

}  // namespace pictures
