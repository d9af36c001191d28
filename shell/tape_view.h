#pragma once

#include <QFont>
#include <QRect>
#include <QString>
#include <QWidget>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "shell/glyph_text.h"

namespace tape {
class Tape;
}

namespace shell {

/// Text1, the paper: a read-only, borderless strip of #F1F1F1 on which the tape text is
/// printed one line per feed, 12 pixels (180 twips) a line, from the paper's top edge down.
/// Lines are right-aligned with the symbol in a column of its own, so the amounts stand in
/// columns as a printer sets them.
///
/// The paper grows without limit (a million lines reach twelve million pixels above the
/// window), so the widget is only the part of the paper inside the window, and the paper's
/// edges are kept as 64-bit pixel positions from which the lines are placed. The view reads the
/// lines from the tape text itself, keeping only where each one starts; a feed scrolls what is
/// shown and paints the new line alone.
class TapeView : public QWidget {
 public:
  static constexpr int kLinePixels = 12;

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

  /// Which way the paper rolls: back shows earlier lines, as the back arrow does; forward brings
  /// it up again, as the forward arrow does.
  enum class Roll { Back, Forward };
  /// Sets what one notch of the mouse wheel over the paper does: turned away from the user the
  /// wheel rolls the paper back, towards the user forward, as a document scrolls.
  void setOnWheel(std::function<void(Roll)> onWheel) { onWheel_ = std::move(onWheel); }

  /// Returns the number of lines shown so far, the empty line the tape text starts with
  /// included.
  std::size_t lineCount() const { return starts_.size(); }
  /// Returns line k (0 is the empty first line), or an empty text past the last line.
  QString line(std::size_t k) const;
  /// Returns the paper's top edge in window pixels (far above the window on a long tape).
  std::int64_t paperTop() const { return paperTop_; }
  /// Returns the paper's whole rectangle in window pixels, its top clamped to what a QRect holds.
  QRect paperRect() const;
  /// Returns how many cuts the lines shown come after.
  std::uint64_t cutCount() const { return cuts_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  /// Finds the lines appended to the tape text since the last call; true if it started again.
  bool TakeNewText(const std::string& text, std::uint64_t cuts);
  /// Returns the rectangle of line k in widget pixels (it may lie outside the widget).
  QRect LineRect(std::size_t k) const;
  /// Draws line k's text at row y; returns the leftmost column its ink may reach.
  int DrawLine(class QPainter& p, const QString& line, int y) const;
  /// Draws an amount the font cannot set glyph by glyph (a character from another font).
  void DrawAmountLaidOut(QPainter& p, const QString& amount, int room, int y, QRgb colour) const;

  const tape::Tape* tape_ = nullptr;
  std::vector<std::size_t> starts_{0};  // byte offset of each line's first character
  std::size_t seen_ = 0;                // bytes of the tape text already looked at
  std::uint64_t cuts_ = 0;              // cut count the lines belong to
  std::int64_t paperTop_ = 0;           // the paper's edges in window pixels
  std::int64_t paperBottom_ = 0;
  int paperLeft_ = 0;
  int paperWidth_ = 0;
  QFont font_;
  int symbolCell_ = 0;  // width of the symbol column
  // Left of this column every row shown is bare paper: no line drawn since the last whole
  // repaint reached it, so a feed moves only the columns from here to the right edge.
  int inkLeft_ = 0;
  mutable GlyphText glyphs_;  // sets each line as it is drawn
  std::function<void()> onGotFocus_;
  std::function<void(QPoint)> onContextMenu_;
  std::function<void(Roll)> onWheel_;
  int wheelTurned_ = 0;  // eighths of a degree the wheel turned towards its next notch
};

}  // namespace shell
