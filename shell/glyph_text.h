#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QPointF>
#include <QRawFont>
#include <QStringView>

class QPainter;

namespace shell {

/// One line of text set glyph by glyph in one font, each character advanced by its own width,
/// as a printer or a display sets figures: no shaping, kerning or line breaking. Setting a text
/// costs a character-map lookup per character and drawing it only blits the font's cached
/// glyphs, where laying text out afresh for every paint costs many times that. A text with a
/// character the font does not have cannot be set this way.
class GlyphText {
 public:
  GlyphText() = default;
  explicit GlyphText(const QFont& font);

  /// Sets the text; returns false, holding nothing, if the font lacks one of its characters.
  bool Set(QStringView text);
  /// Returns the advance width of the text set last, in pixels.
  qreal width() const { return width_; }
  /// Returns the font's ascent above the baseline, in pixels.
  qreal ascent() const { return ascent_; }
  /// Returns the font's height (ascent and descent), in pixels.
  qreal height() const { return height_; }
  /// Draws the text set last in the painter's pen, its baseline starting at the point.
  void Draw(QPainter& painter, QPointF baselineStart) const;

 private:
  QRawFont font_;
  QGlyphRun run_;
  qreal width_ = 0;
  qreal ascent_ = 0;
  qreal height_ = 0;
};

}  // namespace shell
