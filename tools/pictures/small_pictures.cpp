#include "small_pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <cstdlib>

#include "palette.h"
#include "window/pictures.h"

namespace pictures {
namespace {

// An image of a picture's size (in its own pixels) at a scale, filled.
QImage Blank(int width, int height, const QColor& fill, double scale = 1.0) {
  QImage image(windowdef::ScaledSize(width, scale), windowdef::ScaledSize(height, scale),
               QImage::Format_ARGB32_Premultiplied);
  image.fill(fill);
  return image;
}

// Lengths given to the painter are in the picture's own pixels from here on.
void Scale(QPainter& p, double scale) {
  if (scale != 1.0) p.scale(scale, scale);
}

// The up arrow as a shape, the outline of its pixels at 1 (head rows 1 to 4 widening by a pixel
// each side, shaft rows 5 to 7 three wide) with the head's steps smoothed into straight edges.
QPolygonF UpArrowShape() {
  return QPolygonF(
      {{3.5, 1.0}, {7.0, 4.5}, {7.0, 5.0}, {5.0, 5.0}, {5.0, 8.0}, {2.0, 8.0}, {2.0, 5.0}, {0.0, 5.0}, {0.0, 4.5}});
}

// A blade from its pivot to its tip, narrowing toward the tip.
QPolygonF Blade(QPointF pivot, QPointF tip, double pivotWidth, double tipWidth) {
  const QPointF along = tip - pivot;
  const double length = std::hypot(along.x(), along.y());
  const QPointF across(-along.y() / length, along.x() / length);
  return QPolygonF({pivot + across * (pivotWidth / 2), tip + across * (tipWidth / 2), tip - across * (tipWidth / 2),
                    pivot - across * (pivotWidth / 2)});
}

}  // namespace

QImage PaintRoller(double scale) {
  constexpr int kW = 93;
  constexpr int kH = 25;
  QImage image = Blank(kW, kH, Qt::black, scale);
  QPainter p(&image);
  Scale(p, scale);
  p.setRenderHint(QPainter::Antialiasing);
  // Rubber cylinder: dark, with a soft highlight a third of the way down.
  QLinearGradient body(0, 0, 0, kH);
  body.setColorAt(0.0, QColor(0x0C, 0x0C, 0x0D));
  body.setColorAt(0.2, QColor(0x3A, 0x3B, 0x3E));
  body.setColorAt(0.32, QColor(0x6A, 0x6C, 0x70));
  body.setColorAt(0.45, QColor(0x34, 0x35, 0x38));
  body.setColorAt(0.8, QColor(0x1A, 0x1A, 0x1C));
  body.setColorAt(1.0, QColor(0x07, 0x07, 0x08));
  p.fillRect(QRectF(5, 0, kW - 10, kH), body);
  // Knurling: fine ribs across the cylinder, lit on one side.
  for (int x = 6; x < kW - 6; x += 3) {
    p.fillRect(QRectF(x, 1, 1, kH - 2), QColor(0, 0, 0, 110));
    p.fillRect(QRectF(x + 1, 2, 1, kH - 4), QColor(255, 255, 255, 22));
  }
  // Chrome end caps on their axle.
  for (const double x : {0.0, static_cast<double>(kW - 5)}) {
    QLinearGradient cap(0, 0, 0, kH);
    cap.setColorAt(0.0, QColor(0x30, 0x31, 0x33));
    cap.setColorAt(0.3, QColor(0xD8, 0xDA, 0xDD));
    cap.setColorAt(0.55, QColor(0x8A, 0x8D, 0x91));
    cap.setColorAt(1.0, QColor(0x22, 0x23, 0x25));
    p.fillRect(QRectF(x, 2, 5, kH - 4), cap);
  }
  p.end();
  return image.convertToFormat(QImage::Format_RGB888);
}

QImage PaintKnob(double scale) {
  constexpr int kW = 10;
  constexpr int kH = 12;
  // The knob's corners show the slot and the plate it stands on, as in the skin.
  QImage image = Blank(kW, kH, palette::kPlate, scale);
  QPainter p(&image);
  Scale(p, scale);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(QRectF(0, 2.5, kW, 7), palette::kTrack);
  // Round black knob with a shiny cap.
  QRadialGradient g(QPointF(3.6, 3.8), 6.5);
  g.setColorAt(0.0, QColor(0xC8, 0xCA, 0xCE));
  g.setColorAt(0.25, QColor(0x60, 0x62, 0x66));
  g.setColorAt(0.7, QColor(0x22, 0x23, 0x25));
  g.setColorAt(1.0, QColor(0x0A, 0x0A, 0x0B));
  p.setPen(QPen(QColor(0x10, 0x10, 0x10), 0.7));
  p.setBrush(g);
  p.drawEllipse(QRectF(0.6, 1.2, 8.8, 9.6));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 200));
  p.drawEllipse(QPointF(3.3, 3.8), 1.1, 0.9);
  p.end();
  return image.convertToFormat(QImage::Format_RGB888);
}

QImage PaintArrow(ArrowDirection direction, double scale) {
  const bool across = direction == ArrowDirection::kRight;
  const int w = across ? 9 : 7;
  const int h = across ? 7 : 9;
  if (scale != 1.0) {
    // With more device pixels the arrow is its shape, smoothed along the slopes of its head.
    QImage image = Blank(w, h, palette::kButtonFace, scale);
    QPainter p(&image);
    Scale(p, scale);
    p.setRenderHint(QPainter::Antialiasing);
    switch (direction) {
      case ArrowDirection::kUp: break;
      case ArrowDirection::kDown: p.setTransform(QTransform(1, 0, 0, -1, 0, 9), true); break;
      case ArrowDirection::kRight: p.setTransform(QTransform(0, 1, -1, 0, 9, 0), true); break;
    }
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawPolygon(UpArrowShape());
    p.end();
    return image.convertToFormat(QImage::Format_RGB888);
  }
  // At its own size it is drawn pixel by pixel so that the small arrow stays crisp: a head of
  // four rows and a shaft.
  QImage image(w, h, QImage::Format_RGB888);
  image.fill(palette::kButtonFace);
  const QRgb black = qRgb(0, 0, 0);
  // The up arrow in a 7 x 9 grid: head rows 1..4 widening, shaft rows 5..7 three wide.
  auto up = [](int col, int row) {
    if (row >= 1 && row <= 4) return std::abs(col - 3) <= row - 1;
    if (row >= 5 && row <= 7) return col >= 2 && col <= 4;
    return false;
  };
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      bool on = false;
      switch (direction) {
        case ArrowDirection::kUp: on = up(x, y); break;
        case ArrowDirection::kDown: on = up(x, 8 - y); break;
        case ArrowDirection::kRight: on = up(y, 8 - x); break;
      }
      if (on) image.setPixel(x, y, black);
    }
  }
  return image;
}

QImage PaintScissors(double scale) {
  if (scale != 1.0) {
    // With more device pixels the scissors are drawn as shapes where the pixels below stand:
    // two finger rings on the left, their shanks meeting at the pivot, the blades crossing
    // there and opening to the right.
    QImage image = Blank(13, 10, Qt::transparent, scale);
    QPainter p(&image);
    Scale(p, scale);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.0));
    p.setBrush(Qt::NoBrush);
    const QPointF pivot(6.0, 5.0);
    for (const double ring : {2.0, 8.0}) {
      p.drawEllipse(QPointF(2.0, ring), 1.5, 1.5);
      p.drawLine(QPointF(3.1, ring < 5 ? 3.4 : 6.6), pivot);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawPolygon(Blade(pivot, QPointF(12.9, 1.3), 1.8, 0.7));
    p.drawPolygon(Blade(pivot, QPointF(12.9, 8.7), 1.8, 0.7));
    p.drawEllipse(pivot, 1.0, 1.0);
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
  }
  // At its own size it is drawn pixel by pixel: at 13 x 10 a smooth drawing blurs into a blot.
  // Two finger rings on the left, the blades crossing at the pivot and opening to the right;
  // '+' is a half-tone.
  static constexpr const char* kRows[] = {
      ".##..........", "#..#.......##", "#..#.....##+.", ".####..##+...", "....####.....",
      "....####.....", ".####..##+...", "#..#.....##+.", "#..#.......##", ".##..........",
  };
  QImage image(13, 10, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const char c = kRows[y][x];
      if (c == '#') image.setPixel(x, y, qRgba(0, 0, 0, 255));
      if (c == '+') image.setPixel(x, y, qRgba(0, 0, 0, 110));
    }
  }
  return image;
}

QImage PaintHandCursor(double scale) {
  QImage image = Blank(32, 32, Qt::transparent, scale);
  QPainter p(&image);
  Scale(p, scale);
  p.setRenderHint(QPainter::Antialiasing);
  // A right hand pointing up with its index finger; the tip sits at (9, 1).
  QPainterPath hand;
  hand.moveTo(7.5, 3.0);
  hand.cubicTo(7.5, 0.8, 10.5, 0.8, 10.5, 3.0);  // index finger tip
  hand.lineTo(10.5, 11.5);
  hand.cubicTo(10.5, 10.0, 13.5, 10.0, 13.5, 11.8);  // middle finger
  hand.lineTo(13.5, 12.5);
  hand.cubicTo(13.5, 11.0, 16.5, 11.0, 16.5, 12.8);  // ring finger
  hand.lineTo(16.5, 13.5);
  hand.cubicTo(16.5, 12.0, 19.5, 12.0, 19.5, 14.0);  // little finger
  hand.lineTo(19.5, 20.0);
  hand.cubicTo(19.5, 24.0, 18.0, 25.5, 17.0, 27.0);
  hand.lineTo(17.0, 29.5);
  hand.lineTo(8.5, 29.5);
  hand.lineTo(8.5, 27.0);
  hand.cubicTo(6.5, 24.5, 4.5, 21.5, 2.8, 18.2);  // wrist to thumb
  hand.cubicTo(1.8, 16.2, 3.8, 14.8, 5.2, 16.4);
  hand.lineTo(7.5, 19.0);
  hand.closeSubpath();
  p.setPen(QPen(Qt::black, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::white);
  p.drawPath(hand);
  // Creases between the fingers and the cuff line.
  p.setPen(QPen(Qt::black, 0.9, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(10.5, 12.0), QPointF(10.5, 15.5));
  p.drawLine(QPointF(13.5, 12.8), QPointF(13.5, 15.5));
  p.drawLine(QPointF(16.5, 13.8), QPointF(16.5, 15.5));
  p.drawLine(QPointF(8.5, 27.0), QPointF(17.0, 27.0));
  p.end();
  return image.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace pictures
