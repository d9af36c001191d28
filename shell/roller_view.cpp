#include "shell/roller_view.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <optional>

#include "shell/speed/screen_copy.h"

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
  if (!geometry().contains(need)) {
    setGeometry(geometry().isEmpty() ? need : geometry().united(need));
    update();
    return;
  }
  if (CopyToScreen()) {
    ++copiedMoves_;
  } else {
    update();
  }
}

const QImage& RollerView::Composed(QImage::Format format) {
  for (const Patch& patch : patches_) {
    if (patch.rollerPos == rollerPos_ && patch.area == geometry() && patch.pixels.format() == format) {
      return patch.pixels;
    }
  }
  Patch& patch = patches_[nextPatch_];
  nextPatch_ = (nextPatch_ + 1) % patches_.size();
  patch.rollerPos = rollerPos_;
  patch.area = geometry();
  patch.pixels = QImage(size(), format);
  QPainter p(&patch.pixels);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.drawPixmap(QPoint(0, 0), skin_, geometry());
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  p.drawPixmap(rollerPos_ - pos(), roller_);
  return patch.pixels;
}

QPaintDevice* RollerView::BeginCopy(QBackingStore& store, const QRegion& region) {
  return speed::ScreenCopy::BeginPaint(store, region);
}

bool RollerView::CopyToScreen() {
  const std::optional<QImage::Format> format = speed::ScreenCopy::Format(*this);
  if (!format) return false;
  // the line lies over the roller
  return speed::ScreenCopy::Copy(*this, Composed(*format), lineRect(), lineColour_.rgb(),
                                 [this](QBackingStore& store, const QRegion& region) {
                                   return BeginCopy(store, region);
                                 });
}

void RollerView::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  const QRect area = event->rect();
  p.drawImage(area.topLeft(), Composed(QImage::Format_RGB32), area);
  // the line lies over the roller
  p.fillRect(lineRect().translated(-pos()), lineColour_);
}

void RollerView::mousePressEvent(QMouseEvent* event) {
  // The roller and its line keep a press for themselves; the skin around them moves the window
  // as the rest of the skin does (see WindowMover).
  event->accept();
}

}  // namespace shell
