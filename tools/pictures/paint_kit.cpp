/*
 * Provides the picture tool's painting helpers: a three-pass box blur, soft outer and inner
 * shadows, a seeded grain, and two ways to turn a picture into opaque pixels on a magenta key
 * colour. Each shadow is drawn with the caller's transform into a transparent layer the size of
 * the device. The layer is blurred over a device-pixel radius, then composited SourceAtop, so only
 * already painted pixels change.
 */
#include "paint_kit.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

#include "palette.h"

namespace pictures {
namespace {

// One box pass along a line of premultiplied pixels read with a stride, written contiguously;
// the edges are clamped.
void BoxLine(const QRgb* in, QRgb* out, int count, int stride, int radius) {
  // The running sums cover 2·radius+1 samples. Clamped reads repeat the edge pixel, so with radius
  // 1 the first window is p0, p0, p1.
  const int window = 2 * radius + 1;
  int sum[4] = {0, 0, 0, 0};
  auto at = [&](int i) { return in[std::clamp(i, 0, count - 1) * stride]; };
  for (int i = -radius; i <= radius; ++i) {
    const QRgb p = at(i);
    sum[0] += qAlpha(p);
    sum[1] += qRed(p);
    sum[2] += qGreen(p);
    sum[3] += qBlue(p);
  }
  for (int i = 0; i < count; ++i) {
    // qRgba takes red, green, blue, alpha, while sum[0] holds alpha. The integer division
    // truncates.
    out[i] = qRgba(sum[1] / window, sum[2] / window, sum[3] / window, sum[0] / window);
    const QRgb leaving = at(i - radius);
    const QRgb entering = at(i + radius + 1);
    sum[0] += qAlpha(entering) - qAlpha(leaving);
    sum[1] += qRed(entering) - qRed(leaving);
    sum[2] += qGreen(entering) - qGreen(leaving);
    sum[3] += qBlue(entering) - qBlue(leaving);
  }
}

// The layer matches the device in pixels and carries no transform, so it lines up pixel for pixel
// when drawn at 0,0 with the transform reset.
QImage Layer(const QPainter& painter) {
  QImage layer(painter.device()->width(), painter.device()->height(), QImage::Format_ARGB32_Premultiplied);
  layer.fill(Qt::transparent);
  return layer;
}

// A blur's radius is given in the picture's own pixels; a picture drawn at a larger scale (a
// scaled painter) blurs over as many more of its device pixels.
int DeviceRadius(const QPainter& painter, int radius) {
  // For a uniform scale the determinant is the scale squared. A painter scaled by 2 turns radius 3
  // into 6 device pixels.
  const double scale = std::sqrt(std::abs(painter.transform().determinant()));
  return static_cast<int>(std::lround(radius * scale));
}

void DrawLayerAtop(QPainter& painter, const QImage& layer) {
  painter.save();
  // Resetting the transform keeps the device-sized layer from being scaled again. SourceAtop
  // leaves the destination's alpha as it is. restore() puts back the caller's transform and
  // composition mode.
  painter.resetTransform();
  painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
  painter.drawImage(0, 0, layer);
  painter.restore();
}

}  // namespace

QImage Blurred(const QImage& image, int radius) {
  QImage result = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  // A radius of zero or less returns the converted copy unblurred.
  if (radius <= 0) return result;
  const int w = result.width();
  const int h = result.height();
  std::vector<QRgb> line(static_cast<std::size_t>(std::max(w, h)));
  for (int pass = 0; pass < 3; ++pass) {
    for (int y = 0; y < h; ++y) {
      auto* row = reinterpret_cast<QRgb*>(result.scanLine(y));
      // BoxLine writes into the separate buffer, because it keeps reading pixels behind and ahead
      // of the one it writes.
      BoxLine(row, line.data(), w, 1, radius);
      std::copy(line.begin(), line.begin() + w, row);
    }
    auto* base = reinterpret_cast<QRgb*>(result.bits());
    // The stride is counted in QRgb units, and it steps down one column.
    const int stride = static_cast<int>(result.bytesPerLine() / 4);
    for (int x = 0; x < w; ++x) {
      BoxLine(base + x, line.data(), h, stride, radius);
      for (int y = 0; y < h; ++y) base[x + y * stride] = line[static_cast<std::size_t>(y)];
    }
  }
  return result;
}

void PaintShadow(QPainter& painter, const QPainterPath& shape, QPointF offset, int radius, const QColor& colour) {
  QImage layer = Layer(painter);
  {
    QPainter lp(&layer);
    lp.setRenderHint(QPainter::Antialiasing);
    lp.setTransform(painter.transform());
    lp.translate(offset);
    lp.fillPath(shape, colour);
  }
  DrawLayerAtop(painter, Blurred(layer, DeviceRadius(painter, radius)));
}

void PaintInnerShadow(QPainter& painter, const QPainterPath& shape, QPointF offset, int radius, const QColor& colour) {
  QImage layer = Layer(painter);
  {
    QPainter lp(&layer);
    lp.setRenderHint(QPainter::Antialiasing);
    lp.fillRect(layer.rect(), colour);
    // The colour fill comes before the transform so that it covers the whole device. The shape
    // cleared after it is shifted by the offset, which leaves colour along the shape's edge on the
    // side the offset points away from.
    lp.setTransform(painter.transform());
    lp.translate(offset);
    lp.setCompositionMode(QPainter::CompositionMode_Clear);
    lp.fillPath(shape, Qt::black);
  }
  layer = Blurred(layer, DeviceRadius(painter, radius));
  {
    // Keep the shadow only inside the shape, with the shape's own smooth edge.
    QImage mask = Layer(painter);
    QPainter mp(&mask);
    mp.setRenderHint(QPainter::Antialiasing);
    mp.setTransform(painter.transform());
    mp.fillPath(shape, Qt::black);
    mp.end();
    QPainter lp(&layer);
    // DestinationIn keeps the blurred layer only where the mask is painted, scaled by the mask's
    // antialiased alpha.
    lp.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    lp.drawImage(0, 0, mask);
  }
  DrawLayerAtop(painter, layer);
}

void AddGrain(QImage& image, int amount, std::uint32_t seed) {
  if (image.format() != QImage::Format_ARGB32_Premultiplied)
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  std::uint32_t state = seed;
  for (int y = 0; y < image.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      // The generator advances at every pixel, skipped ones too, so each pixel's noise depends
      // only on the seed and its position.
      state = state * 1664525u + 1013904223u;
      if (qAlpha(row[x]) != 255) continue;
      // The top byte taken modulo 2·amount+1, minus amount, gives noise from -amount to amount:
      // -2..2 for amount 2, and always 0 for amount 0.
      const int noise = static_cast<int>((state >> 24) % static_cast<std::uint32_t>(2 * amount + 1)) - amount;
      auto shift = [noise](int c) { return std::clamp(c + noise, 0, 255); };
      row[x] = qRgba(shift(qRed(row[x])), shift(qGreen(row[x])), shift(qBlue(row[x])), 255);
    }
  }
}

QImage FlattenOnMagenta(const QImage& image, const QColor& body) {
  const QImage src = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QImage out(src.size(), QImage::Format_RGB32);
  for (int y = 0; y < src.height(); ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(src.constScanLine(y));
    auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < src.width(); ++x) {
      const int a = qAlpha(in[x]);
      if (a == 0) {
        row[x] = palette::kMagenta;
        continue;
      }
      auto over = [a](int premultiplied, int base) {
        // Premultiplied source over the body colour. With a = 128, red 64 and body red 201: 64 +
        // 127·201/255 = 164.
        return std::clamp(premultiplied + (255 - a) * base / 255, 0, 255);
      };
      QRgb p = qRgb(over(qRed(in[x]), body.red()), over(qGreen(in[x]), body.green()), over(qBlue(in[x]), body.blue()));
      // Alpha is forced opaque before the comparison. A machine pixel that lands exactly on the
      // key colour moves one step in red, so the window does not cut it away.
      if ((p | 0xFF000000u) == palette::kMagenta) p = qRgb(254, 0, 255);
      row[x] = p;
    }
  }
  return out.convertToFormat(QImage::Format_RGB888);
}

QImage CutOnMagenta(const QImage& image) {
  const QImage src = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QImage out(src.size(), QImage::Format_RGB32);
  for (int y = 0; y < src.height(); ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(src.constScanLine(y));
    auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < src.width(); ++x) {
      const int a = qAlpha(in[x]);
      // Below half coverage a pixel counts as background, so the outline keeps no partly blended
      // edge.
      if (a < 128) {
        row[x] = palette::kMagenta;
        continue;
      }
      // the colour of what is painted there, neither lightened nor darkened by its coverage
      QRgb p = qUnpremultiply(in[x]) | 0xFF000000u;
      if (p == palette::kMagenta) p = qRgb(254, 0, 255);
      row[x] = p;
    }
  }
  return out.convertToFormat(QImage::Format_RGB888);
}

}  // namespace pictures
