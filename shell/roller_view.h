#pragma once

#include <QColor>
#include <QPixmap>
#include <QPoint>
#include <QWidget>
#include <array>

namespace shell {

/// The roller Image2 and the line Line1 across it, drawn together over the patch of skin they
/// move in. The patch stands still and is opaque: a feed or the roller's drop repaints this
/// patch alone, where moving two see-through controls made the window repaint the skin below
/// them and everything stacked on it. The roller is copied from ready-made pictures of the
/// patch with the roller at each place it has stood (there are two: at rest and raised).
class RollerView : public QWidget {
 public:
  /// `skin` is the picture under the patch, in window pixels; the line runs from `lineLeft` for
  /// `lineWidth` pixels in `lineColour`.
  RollerView(const QPixmap& skin, const QPixmap& roller, int lineLeft, int lineWidth, const QColor& lineColour,
             QWidget* parent);

  /// Places the roller's top-left corner and the line's row, both in window pixels, and
  /// repaints if either moved. A place outside the patch widens it.
  void Place(QPoint roller, int lineY);
  /// Returns the roller's top-left corner in window pixels.
  QPoint rollerPos() const { return rollerPos_; }
  /// Returns the roller's rectangle in window pixels.
  QRect rollerRect() const { return QRect(rollerPos_, roller_.deviceIndependentSize().toSize()); }
  /// Returns the line's rectangle (one pixel high) in window pixels.
  QRect lineRect() const { return QRect(lineLeft_, lineY_, lineWidth_, 1); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  /// Returns the patch with the roller at its current place, composing it the first time.
  const QPixmap& Composed();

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
    QPixmap pixels;
  };
  std::array<Patch, 2> patches_;  // the last two places composed
  std::size_t nextPatch_ = 0;
};

}  // namespace shell
