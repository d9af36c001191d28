#include "shell/roller_view.h"

#include <QBackingStore>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWindow>
#include <cstring>

namespace shell {
namespace {

// Returns the device as an image of 32-bit 0xAARRGGBB pixels (the form the line is written in),
// one per window pixel, that holds `area`; nullptr if it is not such an image.
QImage* ImageHolding(QPaintDevice* device, const QRect& area) {
  if (device == nullptr || device->devType() != QInternal::Image) return nullptr;
  auto* image = static_cast<QImage*>(device);
  const QImage::Format format = image->format();
  if ((format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied) ||
      !image->rect().contains(area) || image->devicePixelRatio() != 1.0) {
    return nullptr;
  }
  return image;
}

}  // namespace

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

bool RollerView::Covered() const {
  // the siblings made or raised later lie above; the view stands near the top of the stack
  const QObjectList& siblings = parentWidget()->children();
  for (auto it = siblings.crbegin(); it != siblings.crend() && *it != this; ++it) {
    const auto* w = qobject_cast<const QWidget*>(*it);
    if (w != nullptr && !w->isHidden() && w->geometry().intersects(geometry())) return true;
  }
  return false;
}

QPaintDevice* RollerView::BeginCopy(QBackingStore& store, const QRegion& region) {
  store.beginPaint(region);
  return store.paintDevice();
}

bool RollerView::CopyToScreen() {
  // Only a plain child of a top-level window on screen, at one device pixel per pixel, whose
  // backing store is an image of 32-bit pixels the patch can be copied into.
  QWidget* top = parentWidget();
  if (top == nullptr || !top->isWindow() || !isVisible()) return false;
  QWindow* handle = top->windowHandle();
  QBackingStore* store = top->backingStore();
  if (handle == nullptr || store == nullptr || !handle->isExposed() || handle->devicePixelRatio() != 1.0) {
    return false;
  }
  if (handle->surfaceType() != QSurface::RasterSurface || Covered()) return false;
  const QRect area = geometry();
  // What the store shows now tells whether a copy is worth beginning at all...
  const QImage* probe = ImageHolding(store->paintDevice(), area);
  if (probe == nullptr) return false;
  const QImage& patch = Composed(probe->format());
  const QRegion region(area);
  // ...but beginning to paint may give the store another image (resized, of another pixel ratio
  // or format): the copy goes only into the one it hands over, and only if it still fits.
  QImage* target = ImageHolding(BeginCopy(*store, region), area);
  if (target == nullptr || target->format() != patch.format()) {
    store->endPaint();  // nothing written: the ordinary repaint draws the patch
    return false;
  }
  const qsizetype stride = target->bytesPerLine();
  uchar* to = target->bits() + area.top() * stride + static_cast<qsizetype>(area.left()) * 4;
  const uchar* from = patch.constBits();
  const auto rowBytes = static_cast<std::size_t>(area.width()) * 4;
  for (int y = 0; y < area.height(); ++y, to += stride, from += patch.bytesPerLine()) {
    std::memcpy(to, from, rowBytes);
  }
  // the line lies over the roller
  const QRect line = lineRect() & area;
  if (!line.isEmpty()) {
    const QRgb colour = lineColour_.rgb();
    auto* row = reinterpret_cast<QRgb*>(target->bits() + line.top() * stride) + line.left();
    for (int x = 0; x < line.width(); ++x) row[x] = colour;
  }
  store->endPaint();
  store->flush(region, handle);
  return true;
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
