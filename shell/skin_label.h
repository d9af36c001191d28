#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "shell/glyph_text.h"

namespace shell {

/// A static text laid over the skin: transparent unless it has a face colour, optionally with a
/// thin border, left-aligned and wrapping (or right-aligned on one line). A transparent label
/// still takes the mouse over its whole rectangle; a left click calls its click handler.
class SkinLabel : public QWidget {
 public:
  SkinLabel(const QColor& textColour, const QColor& face, QWidget* parent);

  /// Sets the caption and repaints when it changed.
  void setCaption(const QString& caption);
  /// Returns the caption.
  const QString& caption() const { return caption_; }
  /// Sets the horizontal alignment (left by default).
  void setAlignment(Qt::Alignment alignment) { alignment_ = alignment; }
  /// Draws a one-pixel border round the label.
  void setBorder(bool border) { border_ = border; }
  /// Makes the label as wide as its caption (keeping its height) whenever the caption changes.
  void setAutoSize(bool autoSize);
  /// Gives the label the picture of what lies beneath it. The label then paints that picture
  /// under its caption and counts as opaque, so a change of caption repaints the label alone,
  /// not the skin below it.
  void setBackdrop(const QPixmap& backdrop);
  /// Sets what a left click on the label does.
  void setOnClick(std::function<void()> onClick) { onClick_ = std::move(onClick); }
  /// Does what a left click on the label does (a screen reader's press).
  void click() {
    if (onClick_) onClick_();
  }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void FitCaption();
  /// Sets the caption glyph by glyph if it changed since.
  void SetGlyphs();
  /// Returns the rectangle the caption is drawn in, before the border.
  QRect TextBox() const;
  /// Returns where the glyph-set caption stands (the whole label if it is not set so).
  QRect ShownGlyphs() const;

  QColor text_;
  QColor face_;
  QString caption_;
  QPixmap backdrop_;
  Qt::Alignment alignment_ = Qt::AlignLeft;
  bool border_ = false;
  bool autoSize_ = false;
  bool pressed_ = false;
  std::function<void()> onClick_;
  // A right-aligned caption (the display) is set glyph by glyph once per change, not laid out
  // on every paint.
  std::optional<GlyphText> glyphs_;
  bool glyphsStale_ = true;
  bool glyphsSet_ = false;
};

}  // namespace shell
