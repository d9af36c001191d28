#pragma once

#include <QFont>
#include <QRect>
#include <QString>
#include <QWidget>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

#include "shell/glyph_text.h"
#include "window/paper.h"

namespace tape {
class Tape;
}

namespace shell {

/// Text1, the paper: a read-only, borderless strip on which the tape text is printed one line
/// per feed, from the paper's top edge down, each line laid out and placed as windowdef's paper
/// says. The widget is only the part of the paper inside the window; a feed scrolls what is
/// shown and paints the new line alone.
class TapeView : public QWidget {
 public:
  static constexpr int kLinePixels = windowdef::kPaperLinePixels;

  explicit TapeView(QWidget* parent);

  /// Takes in the lines printed since the last call (starting again after a cut) and places
  /// the strip where the paper geometry puts it, clipped to the parent's rectangle. The tape
  /// must outlive the view.
  void Sync(const tape::Tape& tape);
  /// Sets what happens when the paper receives the keyboard focus.
  void setOnGotFocus(std::function<void()> onGotFocus) { onGotFocus_ = std::move(onGotFocus); }
  /// Sets what a right click on the paper (or the menu key) does; it is given the point in
  /// screen coordinates.
  void setOnContextMenu(std::function<void(QPoint)> onContextMenu) { onContextMenu_ = std::move(onContextMenu); }

  /// Sets what clicks an arrow key: each notch of the mouse wheel over the paper clicks the
  /// arrow windowdef::WheelNotches gives.
  void setOnWheel(std::function<void(const windowdef::ControlDef&)> onWheel) { onWheel_ = std::move(onWheel); }

  /// Returns the number of lines shown so far, the empty line the tape text starts with
  /// included.
  std::size_t lineCount() const { return lines_.count(); }
  /// Returns line k (0 is the empty first line), or an empty text past the last line.
  QString line(std::size_t k) const;
  /// Returns the paper's top edge in window pixels (far above the window on a long tape).
  std::int64_t paperTop() const { return place_.top; }
  /// Returns the paper's whole rectangle in window pixels, its top clamped to what a QRect holds.
  QRect paperRect() const;
  /// Returns how many cuts the lines shown come after.
  std::uint64_t cutCount() const { return lines_.cuts(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  /// Returns the rectangle of line k in widget pixels, or an empty one for a line far outside.
  QRect LineRect(std::size_t k) const;
  /// Draws a line's text at row y; returns the leftmost column its ink may reach.
  int DrawLine(class QPainter& p, std::string_view line, int y) const;

  const tape::Tape* tape_ = nullptr;
  windowdef::PaperLines lines_;
  windowdef::PaperPlace place_;
  QFont font_;
  int symbolCell_ = 0;  // width of the symbol column
  // Left of this column every row shown is bare paper: no line drawn since the last whole
  // repaint reached it, so a feed moves only the columns from here to the right edge.
  int inkLeft_ = 0;
  mutable GlyphText glyphs_;  // sets each line as it is drawn
  std::function<void()> onGotFocus_;
  std::function<void(QPoint)> onContextMenu_;
  std::function<void(const windowdef::ControlDef&)> onWheel_;
  windowdef::WheelNotches wheel_;
};

}  // namespace shell
