#pragma once

#include <QImage>
#include <QPainterPath>
#include <QRectF>

class QPainter;

namespace pictures {

/// Paints the printing desk calculator that the main window is cut from: the paper roll on its
/// arms, the printer with its paper exit, tear bar and roller window, the name plate, the
/// display band, the switch plate and a key well under every key.
class SkinPainter {
 public:
  /// Paints at a scale: 1 for the window's own skin, more for a denser screen, every length of
  /// the drawing grown by it (the image's size rounded up).
  explicit SkinPainter(double scale = 1.0) : scale_(scale) {}

  /// Returns the machine on a transparent image of the skin's size at the scale, antialiased,
  /// ready to flatten.
  QImage PaintMachine() const;

  /// Adds what only the visible skin shows: the legend strip beside the keypad and the line
  /// of text along the front edge. Paints only over the machine, never outside it.
  void AddFaceDetails(QImage& machine) const;

  /// Returns the rectangle in pixels of a place given in twips.
  static QRectF FromTwips(int left, int top, int width, int height);

 private:
  void PaintBody(QPainter& p) const;
  void PaintHousing(QPainter& p) const;
  void PaintArms(QPainter& p) const;
  void PaintPaperStrip(QPainter& p) const;
  /// Paints the paper that the paper view rises over in the view's own face colour, after the grain.
  void PaintPaperUnderView(QImage& image) const;
  void PaintRoll(QPainter& p) const;
  void PaintPrinterWindow(QPainter& p) const;
  void PaintGrille(QPainter& p) const;
  void PaintNamePlate(QPainter& p) const;
  void PaintDisplay(QPainter& p) const;
  void PaintSwitchPlate(QPainter& p) const;
  void PaintKeyDeck(QPainter& p) const;
  void PaintKeyWell(QPainter& p, const QRectF& key) const;

  static QPainterPath BodyPath();
  static QPainterPath HousingPath();

  double scale_;
};

}  // namespace pictures
