#include "shell/window_region.h"

#include <QRect>
#include <QVector>

#include "window/outline.h"

namespace shell {

QRegion RegionOf(const std::vector<windowdef::Rect>& rects) {
  // QRegion takes the banded form as is, which is far cheaper than cutting the transparent runs
  // out one by one.
  QVector<QRect> qrects;
  qrects.reserve(static_cast<qsizetype>(rects.size()));
  for (const windowdef::Rect& r : rects) qrects.append(QRect(r.x, r.y, r.width, r.height));
  QRegion region;
  if (!qrects.isEmpty()) region.setRects(qrects.constData(), static_cast<int>(qrects.size()));
  return region;
}

QRegion MakeWindowRegion(const QImage& picture, QRgb transparent) {
  if (picture.isNull()) return {};
  // Only straight 32-bit pixels are read directly; a premultiplied pixel would change its colour
  // with its alpha, and palette or 16-bit pictures need a lookup, so those are converted once.
  const bool direct = picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32;
  QImage pixels = direct ? picture : picture.convertToFormat(QImage::Format_ARGB32);
  // the rows are read without padding: a picture over someone else's padded rows is copied
  if (pixels.bytesPerLine() != static_cast<qsizetype>(pixels.width()) * 4) pixels = pixels.copy();
  return RegionOf(windowdef::OutlineRects(reinterpret_cast<const std::uint32_t*>(pixels.constBits()), pixels.width(),
                                          pixels.height(), transparent));
}

}  // namespace shell
