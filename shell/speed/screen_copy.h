#pragma once

#include <QImage>
#include <QRect>
#include <QRgb>
#include <functional>
#include <optional>

class QBackingStore;
class QPaintDevice;
class QRegion;
class QWidget;

namespace shell::speed {

/// Copies a ready-made picture of a child widget straight into its window's backing store and
/// sends that rectangle to the screen, without a pass through the window's repaint machinery
/// (dirty regions, a painter, the stack of controls above and below). It owns every check the
/// copy needs: the child is a visible, uncovered child of a top-level window on screen at one
/// device pixel per pixel, drawn by the raster engine into an image of 32-bit pixels that holds
/// the child, both before painting begins and in the device the store hands over once it has.
/// Where any check fails nothing is written and the caller repaints as usual.
class ScreenCopy {
 public:
  /// Begins painting a region of a backing store and returns the device it hands over (which
  /// need not be the one it held before). Replaced in tests.
  using Begin = std::function<QPaintDevice*(QBackingStore&, const QRegion&)>;

  /// Returns the pixel format a copy of `child` would be written in now, or nothing when no copy
  /// can be made (the caller then need not compose its picture).
  static std::optional<QImage::Format> Format(const QWidget& child);

  /// Copies `pixels` (the child's size, in the format Format gave) over the child's area, then
  /// fills `fill` (window pixels, clipped to the child) with `fillColour`, and flushes the area.
  /// Returns false, having written nothing, where the copy cannot be made.
  static bool Copy(QWidget& child, const QImage& pixels, const QRect& fill, QRgb fillColour, const Begin& begin);

  /// The usual way to begin: QBackingStore::beginPaint, then its paint device.
  static QPaintDevice* BeginPaint(QBackingStore& store, const QRegion& region);
};

}  // namespace shell::speed
