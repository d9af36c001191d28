#pragma once

#include <QPixmap>
#include <QWidget>

namespace shell {

/// Shows a picture at its top-left corner, at the size it has in window pixels (a picture drawn
/// for a denser screen is shown pixel for pixel there). It keeps every mouse press for itself;
/// the skin picture's presses are watched from outside (see WindowMover).
class PictureBox : public QWidget {
 public:
  PictureBox(const QPixmap& picture, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QPixmap picture_;
};

/// A drawn rectangle with a one-pixel border and no fill.
class Decoration : public QWidget {
 public:
  Decoration(const QColor& colour, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QColor colour_;
};

}  // namespace shell
