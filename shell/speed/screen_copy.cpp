#include "shell/speed/screen_copy.h"

#include <QBackingStore>
#include <QRegion>
#include <QWidget>
#include <QWindow>
#include <cstring>

namespace shell::speed {
namespace {

// Returns the device as an image of 32-bit 0xAARRGGBB pixels (the form a fill is written in),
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

// Returns whether a visible sibling stacked above the child overlaps it.
bool Covered(const QWidget& child) {
  // the siblings made or raised later lie above
  const QObjectList& siblings = child.parentWidget()->children();
  for (auto it = siblings.crbegin(); it != siblings.crend() && *it != &child; ++it) {
    const auto* w = qobject_cast<const QWidget*>(*it);
    if (w != nullptr && !w->isHidden() && w->geometry().intersects(child.geometry())) return true;
  }
  return false;
}

// The window's backing store when the child may be copied into it, else nullptr.
QBackingStore* StoreFor(const QWidget& child) {
  const QWidget* top = child.parentWidget();
  if (top == nullptr || !top->isWindow() || !child.isVisible()) return nullptr;
  const QWindow* handle = top->windowHandle();
  QBackingStore* store = top->backingStore();
  if (handle == nullptr || store == nullptr || !handle->isExposed() || handle->devicePixelRatio() != 1.0 ||
      handle->surfaceType() != QSurface::RasterSurface || Covered(child)) {
    return nullptr;
  }
  return store;
}

}  // namespace

std::optional<QImage::Format> ScreenCopy::Format(const QWidget& child) {
  QBackingStore* store = StoreFor(child);
  if (store == nullptr) return std::nullopt;
  // What the store shows now tells whether a copy is worth beginning at all.
  const QImage* probe = ImageHolding(store->paintDevice(), child.geometry());
  if (probe == nullptr) return std::nullopt;
  return probe->format();
}

bool ScreenCopy::Copy(QWidget& child, const QImage& pixels, const QRect& fill, QRgb fillColour, const Begin& begin) {
  QBackingStore* store = StoreFor(child);
  const QRect area = child.geometry();
  if (store == nullptr || pixels.size() != area.size()) return false;
  const QRegion region(area);
  // Beginning to paint may give the store another image (resized, of another pixel ratio or
  // format): the copy goes only into the one it hands over, and only if it still fits.
  QImage* target = ImageHolding(begin(*store, region), area);
  if (target == nullptr || target->format() != pixels.format()) {
    store->endPaint();  // nothing written: the ordinary repaint draws the child
    return false;
  }
  const qsizetype stride = target->bytesPerLine();
  uchar* to = target->bits() + area.top() * stride + static_cast<qsizetype>(area.left()) * 4;
  const uchar* from = pixels.constBits();
  const auto rowBytes = static_cast<std::size_t>(area.width()) * 4;
  for (int y = 0; y < area.height(); ++y, to += stride, from += pixels.bytesPerLine()) {
    std::memcpy(to, from, rowBytes);
  }
  const QRect filled = fill & area;
  for (int y = filled.top(); y <= filled.bottom() && !filled.isEmpty(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(target->bits() + y * stride) + filled.left();
    for (int x = 0; x < filled.width(); ++x) row[x] = fillColour;
  }
  store->endPaint();
  store->flush(region, child.parentWidget()->windowHandle());
  return true;
}

QPaintDevice* ScreenCopy::BeginPaint(QBackingStore& store, const QRegion& region) {
  store.beginPaint(region);
  return store.paintDevice();
}

}  // namespace shell::speed
