#include "shell/picture_box.h"

#include <QMouseEvent>
#include <QPainter>

namespace shell {

PictureBox::PictureBox(const QPixmap& picture, QWidget* parent)
    : QWidget(parent), picture_(picture) {}

void PictureBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawPixmap(0, 0, picture_);
}

void PictureBox::mousePressEvent(QMouseEvent* event) { event->accept(); }

void PictureBox::resizeEvent(QResizeEvent*) {
  // An opaque picture that fills the box hides what lies below: nothing under it is painted
  // again when it repaints, and moving it (the roller's jump) can shift its pixels instead.
  const QSize shown = picture_.deviceIndependentSize().toSize();
  setAttribute(Qt::WA_OpaquePaintEvent,
               !picture_.hasAlpha() && shown.width() >= width() && shown.height() >= height());
}

Decoration::Decoration(Form form, const QColor& colour, QWidget* parent)
    : QWidget(parent), form_(form), colour_(colour) {}

void Decoration::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (form_ == Form::HorizontalLine) {
    // a one-pixel row: a fill draws the same pixels as a line without a pen's stroking
    p.fillRect(0, 0, width(), 1, colour_);
    return;
  }
  p.setPen(colour_);
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void Decoration::mousePressEvent(QMouseEvent* event) { event->accept(); }

}  // namespace shell
