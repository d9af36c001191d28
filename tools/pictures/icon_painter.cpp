#include "icon_painter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace pictures {

QImage PaintIcon(int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // Drawn on a 64 x 64 grid and scaled; the smallest sizes snap to whole pixels.
  const bool tiny = size < 24;
  p.scale(size / 64.0, size / 64.0);

  // Paper strip rising out of the printer, with a few printed lines.
  const QRectF paper(22, 2, 22, 24);
  p.setPen(tiny ? Qt::NoPen : QPen(QColor(0x80, 0x80, 0x80), 1.2));
  p.setBrush(QColor(0xF6, 0xF5, 0xF0));
  p.drawRect(paper);
  p.setPen(QPen(QColor(0x40, 0x40, 0x48), tiny ? 3.0 : 1.8));
  for (int i = 0; i < (tiny ? 2 : 4); ++i) {
    const double y = tiny ? 9.0 + i * 8 : 7.0 + i * 4.5;
    p.drawLine(QPointF(tiny ? 28 : 30, y), QPointF(40, y));
  }

  // Body: light plastic with a dark printer cover.
  QPainterPath body;
  body.addRoundedRect(QRectF(6, 18, 52, 44), 6, 6);
  QLinearGradient bg(0, 18, 0, 62);
  bg.setColorAt(0.0, QColor(0xE2, 0xDF, 0xD7));
  bg.setColorAt(1.0, QColor(0xA6, 0xA2, 0x99));
  p.setPen(QPen(QColor(0x40, 0x3E, 0x3A), tiny ? 3.0 : 1.5));
  p.setBrush(bg);
  p.drawPath(body);
  QLinearGradient cover(0, 18, 0, 30);
  cover.setColorAt(0.0, QColor(0x5A, 0x5D, 0x63));
  cover.setColorAt(1.0, QColor(0x26, 0x27, 0x2A));
  p.setPen(Qt::NoPen);
  p.setBrush(cover);
  p.drawRoundedRect(QRectF(8, 20, 48, 10), 3, 3);
  p.setBrush(QColor(0xF6, 0xF5, 0xF0));
  p.drawRect(QRectF(22, 18, 22, 6));
  p.fillRect(QRectF(20, 24, 26, 2.5), QColor(0xC8, 0xCC, 0xD0));

  // Display with cyan digits.
  p.setBrush(QColor(0x0A, 0x0C, 0x0E));
  p.drawRoundedRect(QRectF(11, 32, 42, 9), 2, 2);
  if (!tiny) {
    p.setPen(QPen(QColor(0x00, 0xE8, 0xF0), 1.6));
    p.drawLine(QPointF(34, 36.5), QPointF(50, 36.5));
    p.setPen(Qt::NoPen);
  } else {
    p.fillRect(QRectF(32, 35, 18, 3), QColor(0x00, 0xE8, 0xF0));
  }

  // Keys: a grid of grey keys with a red one.
  const int cols = tiny ? 3 : 4;
  const int rows = tiny ? 2 : 3;
  const double kw = 44.0 / cols;
  const double kh = 16.0 / rows;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      const QRectF key(10 + c * kw + 0.8, 44 + r * kh + 0.8, kw - 1.6, kh - 1.6);
      const bool red = c == cols - 1 && r == 0;
      p.setBrush(red ? QColor(0xD7, 0x28, 0x50)
                     : (c == cols - 1 ? QColor(0x80, 0x80, 0x80) : QColor(0x6E, 0x6C, 0x68)));
      p.drawRoundedRect(key, 1.2, 1.2);
    }
  }
  p.end();
  return image.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace pictures
