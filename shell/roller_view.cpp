/*
 * Draws the roller and its line over a fixed patch of skin. Place stores the new positions, widens
 * the view when they leave it, and otherwise tries a direct copy into the window's backing store,
 * falling back to an ordinary repaint. Both the copy and paintEvent take the patch from Composed,
 * which keeps the last two compositions keyed by roller place, geometry and format, and both lay
 * the line on top afterwards.
 */
#include "shell/roller_view.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <optional>

#include "shell/pictures.h"
#include "shell/speed/screen_copy.h"
#include "window/picture_scale.h"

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
  // The early return holds only while shown, so a hidden view placed at the same spot still
  // repaints.
  if (roller == rollerPos_ && lineY == lineY_ && !isHidden()) return;
  rollerPos_ = roller;
  lineY_ = lineY;
  const QRect need = rollerRect().united(lineRect());
  if (!geometry().contains(need)) {
    // An empty geometry (the first place) becomes the need alone; after that the patch only grows,
    // so earlier places stay inside it.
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
    // A hit needs the same roller place, area and format; with two slots, the rest and raised
    // places alternate without recomposing.
    if (patch.rollerPos == rollerPos_ && patch.area == geometry() && patch.pixels.format() == format) {
      return patch.pixels;
    }
  }
  Patch& patch = patches_[nextPatch_];
  nextPatch_ = (nextPatch_ + 1) % patches_.size();
  patch.rollerPos = rollerPos_;
  patch.area = geometry();
  // composed in the pictures' own device pixels, as many a pixel as they are drawn with
  const qreal scale = skin_.devicePixelRatio();
  // The image is sized in device pixels, and its ratio lets the painter below work in window
  // pixels.
  patch.pixels = QImage(windowdef::ScaledSize(width(), scale), windowdef::ScaledSize(height(), scale), format);
  patch.pixels.setDevicePixelRatio(scale);
  QPainter p(&patch.pixels);
  // Source mode writes the skin over the uninitialised image as it is, rather than blending onto
  // leftover bytes.
  p.setCompositionMode(QPainter::CompositionMode_Source);
  DrawPicturePart(p, QPoint(0, 0), skin_, geometry());
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  // The roller is placed relative to the view, since the patch starts at the view's top-left.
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
  return speed::ScreenCopy::Copy(
      *this, Composed(*format), lineRect(), lineColour_.rgb(),
      [this](QBackingStore& store, const QRegion& region) { return BeginCopy(store, region); });
}

void RollerView::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  const QRect area = event->rect();
  const QImage& patch = Composed(QImage::Format_RGB32);
  const qreal scale = patch.devicePixelRatio();
  if (scale == 1.0) {
    p.drawImage(area.topLeft(), patch, area);
  } else {
    p.drawImage(QRectF(area), patch,
                QRectF(area.x() * scale, area.y() * scale, area.width() * scale, area.height() * scale));
  }
  // the line lies over the roller
  p.fillRect(lineRect().translated(-pos()), lineColour_);
}

void RollerView::mousePressEvent(QMouseEvent* event) {
  // The roller and its line keep a press for themselves; the skin around them moves the window
  // as the rest of the skin does (see WindowMover).
  event->accept();
}

}  // namespace shell
