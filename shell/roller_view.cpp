#include "shell/roller_view.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace shell {

RollerView::RollerView(const QPixmap& skin, const QPixmap& roller, int lineLeft, int lineWidth,
                       const QColor& lineColour, QWidget* parent)
    : QWidget(parent),
      skin_(skin),
      roller_(roller),
      lineLeft_(lineLeft),
      lineWidth_(lineWidth),
      lineColour_(lineColour) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void RollerView::Place(QPoint roller, int lineY) {
  if (roller == rollerPos_ && lineY == lineY_ && !isHidden()) return;
  rollerPos_ = roller;
  lineY_ = lineY;
  const QRect need = rollerRect().united(lineRect());
  if (!geometry().contains(need)) setGeometry(geometry().isEmpty() ? need : geometry().united(need));
  update();
}

const QPixmap& RollerView::Composed() {
  for (const Patch& patch : patches_) {
    if (patch.rollerPos == rollerPos_ && patch.area == geometry() && !patch.pixels.isNull()) return patch.pixels;
  }
  Patch& patch = patches_[nextPatch_];
  nextPatch_ = (nextPatch_ + 1) % patches_.size();
  patch.rollerPos = rollerPos_;
  patch.area = geometry();
  patch.pixels = QPixmap(size());
  QPainter p(&patch.pixels);
  p.drawPixmap(QPoint(0, 0), skin_, geometry());
  p.drawPixmap(rollerPos_ - pos(), roller_);
  return patch.pixels;
}

void RollerView::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  const QRect area = event->rect();
  p.drawPixmap(area.topLeft(), Composed(), area);
  // the line lies over the roller
  p.fillRect(lineRect().translated(-pos()), lineColour_);
}

void RollerView::mousePressEvent(QMouseEvent* event) {
  // The roller and its line keep a press for themselves; the skin around them moves the window
  // as the rest of the skin does (see WindowMover).
  event->accept();
}

}  // namespace shell
