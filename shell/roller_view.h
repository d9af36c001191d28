#pragma once

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QWidget>
#include <array>

class QBackingStore;
class QPaintDevice;
class QRegion;

namespace shell {

/// The roller Image2 and the line Line1 across it, drawn together over the patch of skin they
/// move in. The patch stands still and is opaque: a feed or the roller's drop repaints this
/// patch alone, where moving two see-through controls made the window repaint the skin below
/// them and everything stacked on it. The roller is copied from ready-made pictures of the
/// patch with the roller at each place it has stood (there are two: at rest and raised).
///
/// The roller moves twice at every feed (up with the paper, down 100 ms later). A move is copied
/// straight to the screen where speed::ScreenCopy can (a pass through the window's repaint
/// machinery costs several times the copy); otherwise, and whenever the window asks, the view
/// paints as any other.
class RollerView : public QWidget {
 public:
  /// `skin` is the picture under the patch, in window pixels; the line runs from `lineLeft` for
  /// `lineWidth` pixels in `lineColour`.
  RollerView(const QPixmap& skin, const QPixmap& roller, int lineLeft, int lineWidth, const QColor& lineColour,
             QWidget* parent);

  /// Places the roller's top-left corner and the line's row, both in window pixels, and
  /// redraws if either moved. A place outside the patch widens it.
  void Place(QPoint roller, int lineY);
  /// Returns the roller's top-left corner in window pixels.
  QPoint rollerPos() const { return rollerPos_; }
  /// Returns the roller's rectangle in window pixels.
  QRect rollerRect() const { return QRect(rollerPos_, roller_.deviceIndependentSize().toSize()); }
  /// Returns the line's rectangle (one pixel high) in window pixels.
  QRect lineRect() const { return QRect(lineLeft_, lineY_, lineWidth_, 1); }
  /// Returns how many moves were drawn by copying into the backing store (for tests).
  int copiedMoves() const { return copiedMoves_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  /// Begins painting a region of the window's backing store and returns the device it hands
  /// over to paint into (which need not be the one it held before).
  virtual QPaintDevice* BeginCopy(QBackingStore& store, const QRegion& region);

 private:
  /// Returns the patch with the roller at its current place, composing it the first time, in
  /// `format` and in the device pixels the pictures are drawn with (its ratio says how many a
  /// window pixel).
  const QImage& Composed(QImage::Format format);
  /// Copies the patch with the roller and line where they now stand to the screen; returns
  /// false, having done nothing, where that cannot be done.
  bool CopyToScreen();

  QPixmap skin_;
  QPixmap roller_;
  int lineLeft_;
  int lineWidth_;
  QColor lineColour_;
  QPoint rollerPos_;
  int lineY_ = 0;
  struct Patch {
    QPoint rollerPos;
    QRect area;
    QImage pixels;
  };
  std::array<Patch, 2> patches_;  // the last two places composed
  std::size_t nextPatch_ = 0;
  int copiedMoves_ = 0;
};

}  // namespace shell
