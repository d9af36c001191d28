#include "shell/picture_box.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "shell/pictures.h"

namespace shell {

PictureBox::PictureBox(const QPixmap& picture, QWidget* parent) : QWidget(parent), picture_(picture) {}

void PictureBox::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  // A picture clipped to a region of several rectangles (a knob's move, say) is filled span by
  // span across its whole height, while one clipped to a single rectangle is copied straight:
  // each rectangle of the area is drawn under its own clip.
  const QRegion& area = event->region();
  if (area.rectCount() <= 1) {
    p.drawPixmap(0, 0, picture_);
    return;
  }
  for (const QRect& r : area) {
    p.setClipRect(r);
    DrawPicturePart(p, r.topLeft(), picture_, r);
  }
}

void PictureBox::mousePressEvent(QMouseEvent* event) { event->accept(); }

void PictureBox::resizeEvent(QResizeEvent*) {
  // The face picture, opaque and filling the whole window, hides everything below it: the
  // window paints nothing of its own. A smaller picture (a knob) is not marked opaque even when
  // it is: each opaque child is cut out of the regions repainted around it, and the knobs move
  // only when a switch is clicked.
  const QSize shown = picture_.deviceIndependentSize().toSize();
  const bool fills = !picture_.hasAlpha() && shown.width() >= width() && shown.height() >= height();
  const bool coversParent = parentWidget() != nullptr && geometry().contains(parentWidget()->rect());
  setAttribute(Qt::WA_OpaquePaintEvent, fills && coversParent);
}

Decoration::Decoration(const QColor& colour, QWidget* parent) : QWidget(parent), colour_(colour) {}

void Decoration::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setPen(colour_);
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void Decoration::mousePressEvent(QMouseEvent* event) { event->accept(); }

}  // namespace shell
