/*
 * Paints the about box's notice on white: a red double frame, a bold title at the left with a
 * smaller grey subtitle right-aligned on the same band, a red rule under them, and the
 * word-wrapped body text below. The title, subtitle and body are windowdef's UTF-8 strings. The
 * result is RGB888, with no alpha channel.
 */
#include "about_painter.h"

#include <QFont>
#include <QPainter>

#include "window/controls.h"
#include "window/pictures.h"

namespace pictures {

QImage PaintAboutNotice(double scale) {
  constexpr int kW = 414;
  constexpr int kH = 209;
  QImage image(windowdef::ScaledSize(kW, scale), windowdef::ScaledSize(kH, scale), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  // Every length below is in the notice's own pixels; the painter grows them to the scale.
  if (scale != 1.0) p.scale(scale, scale);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);

  // Red frame: a broad outer band and a thin inner rule.
  const QColor red(0xC8, 0x1E, 0x2A);
  // A 6-wide pen centred on a rectangle inset by 5 fills a band from 2 to 8 pixels in from each
  // edge.
  p.setPen(QPen(red, 6, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(5, 5, kW - 10, kH - 10));
  p.setPen(QPen(red, 1));
  // The half-pixel inset centres the 1-wide rule on a pixel row at scale 1, so it stays sharp.
  p.drawRect(QRectF(12.5, 12.5, kW - 25, kH - 25));

  const QColor ink(0x22, 0x22, 0x26);
  QFont title("Liberation Sans");
  title.setPixelSize(22);
  title.setBold(true);
  p.setFont(title);
  p.setPen(ink);
  p.drawText(QRectF(24, 22, kW - 48, 30), Qt::AlignLeft | Qt::AlignVCenter,
             QString::fromUtf8(windowdef::kAboutTitle.data(), static_cast<qsizetype>(windowdef::kAboutTitle.size())));
  QFont subtitle("Liberation Sans");
  subtitle.setPixelSize(12);
  p.setFont(subtitle);
  p.setPen(QColor(0x55, 0x55, 0x5A));
  // This box starts at x 90, so the subtitle shares the title's band and ends at the frame's inner
  // margin.
  p.drawText(
      QRectF(90, 22, kW - 114, 30), Qt::AlignRight | Qt::AlignVCenter,
      QString::fromUtf8(windowdef::kAboutSubtitle.data(), static_cast<qsizetype>(windowdef::kAboutSubtitle.size())));
  p.fillRect(QRectF(24, 56, kW - 48, 1.5), red);

  QFont body("Liberation Sans");
  body.setPixelSize(12);
  p.setFont(body);
  p.setPen(ink);
  const QString text =
      QString::fromUtf8(windowdef::kAboutBody.data(), static_cast<qsizetype>(windowdef::kAboutBody.size()));
  // The body box runs from y 64 to 20 pixels above the bottom edge (64 + 209 - 84 = 189).
  p.drawText(QRectF(24, 64, kW - 48, kH - 84), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
  p.end();
  return image.convertToFormat(QImage::Format_RGB888);
}

}  // namespace pictures
