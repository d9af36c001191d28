#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRawFont>
#include <QRgb>
#include <QStringView>
#include <array>
#include <unordered_map>
#include <vector>

class QPainter;

namespace shell {

/// One line of text set glyph by glyph in one font, each character advanced by its own width,
/// as a printer or a display sets figures: no shaping, kerning or line breaking. Setting a text
/// costs a table lookup per character (the font is asked once per character). Drawing it copies each glyph from a
/// picture of it made once per glyph and colour, in premultiplied colour, at a whole pixel: blending such a picture
/// costs a fraction of blending the font's coverage map pixel by pixel in the pen's colour. A text with a character the
/// font does not have cannot be set this way.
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
  /// Draws the text set last in a colour, its baseline starting at the point. Each glyph stands
  /// at the whole device pixel nearest to its place, drawn for the device's pixels: on a screen
  /// that shows a pixel with several, from pictures of the font at that many times its size;
  /// under a scaling or rotating transform of the painter's own the glyphs are drawn by the font
  /// instead (in the painter's pen, which this sets to the colour).
  void Draw(QPainter& painter, QPointF baselineStart, QRgb colour) const;

 private:
  struct Sprite {
    QImage pixels;  // premultiplied colour
    QPoint offset;  // of its top-left corner from the glyph's origin on the baseline
  };
  struct Metric {
    quint32 glyph = 0;  // 0: the font has no such character
    qreal advance = 0;
    bool looked = false;
  };
  /// Returns a character's glyph and advance, asking the font the first time; nullptr if the
  /// font lacks it.
  const Metric* MetricOf(QChar c) const;
  Metric LookUp(QChar c) const;
  /// Returns the picture of a glyph in a colour, making it the first time.
  const Sprite& SpriteFor(quint32 glyph, QRgb colour) const;
  /// Makes the glyph pictures from here on for a device that shows a pixel with `ratio` of its
  /// own, forgetting those made for another.
  void UseRatio(qreal ratio) const;
  /// Draws each glyph from its picture for a device that shows a pixel with `ratio` of its own.
  void DrawForDevice(QPainter& painter, QPointF baselineStart, QRgb colour, qreal ratio) const;

  QRawFont font_;
  static constexpr char16_t kLatin1 = 256;
  mutable std::array<Metric, kLatin1> latin1_{};  // what the figures and signs use
  mutable std::unordered_map<char16_t, Metric> others_;
  std::vector<quint32> glyphs_;
  std::vector<qreal> positions_;  // each glyph's distance from the start of the line
  mutable QGlyphRun run_;         // made only for a scaled or rotated painter
  mutable bool runSet_ = false;
  qreal width_ = 0;
  qreal ascent_ = 0;
  qreal height_ = 0;
  mutable std::unordered_map<quint64, Sprite> sprites_;  // by colour and glyph index
  // The pictures above are of the font at this many times its size, in device pixels; another
  // device ratio makes them again.
  mutable qreal spriteRatio_ = 1.0;
  mutable QRawFont spriteFont_;  // the font at that size, where it is not 1
};

}  // namespace shell
