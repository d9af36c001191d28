#include "shell/glyph_text.h"

#include <QList>
#include <QPainter>
#include <cmath>

namespace shell {

GlyphText::GlyphText(const QFont& font)
    : font_(QRawFont::fromFont(font)), ascent_(font_.ascent()), height_(font_.ascent() + font_.descent()) {}

bool GlyphText::Set(QStringView text) {
  run_ = QGlyphRun();
  glyphs_.clear();
  positions_.clear();
  width_ = 0;
  const int count = static_cast<int>(text.size());
  QList<quint32> glyphs(count);
  int found = count;
  if (!font_.isValid() || !font_.glyphIndexesForChars(text.data(), count, glyphs.data(), &found) ||
      found != count) {
    return false;
  }
  for (const quint32 glyph : glyphs) {
    if (glyph == 0) return false;  // the font has no such character
  }
  QList<QPointF> advances(count);
  font_.advancesForGlyphIndexes(glyphs.constData(), advances.data(), count);
  QList<QPointF> positions(count);
  for (int i = 0; i < count; ++i) {
    positions[i] = QPointF(width_, 0);
    width_ += advances[i].x();
  }
  glyphs_ = glyphs;
  positions_ = positions;
  run_.setRawFont(font_);
  run_.setGlyphIndexes(glyphs);
  run_.setPositions(positions);
  return true;
}

const GlyphText::Sprite& GlyphText::SpriteFor(quint32 glyph, QRgb colour) const {
  const quint64 key = (static_cast<quint64>(colour) << 32) | glyph;
  const auto found = sprites_.find(key);
  if (found != sprites_.end()) return found->second;
  // The glyph's ink with two pixels to spare round it, drawn by the font at a whole pixel.
  const QRect ink = font_.boundingRect(glyph).toAlignedRect().adjusted(-2, -2, 2, 2);
  Sprite sprite{QImage(ink.size(), QImage::Format_ARGB32_Premultiplied), ink.topLeft()};
  sprite.pixels.fill(Qt::transparent);
  QGlyphRun one;
  one.setRawFont(font_);
  one.setGlyphIndexes({glyph});
  one.setPositions({QPointF(0, 0)});
  QPainter p(&sprite.pixels);
  p.setPen(QColor::fromRgba(colour));
  p.drawGlyphRun(QPointF(-ink.left(), -ink.top()), one);
  p.end();
  return sprites_.emplace(key, std::move(sprite)).first->second;
}

void GlyphText::Draw(QPainter& painter, QPointF baselineStart) const {
  if (run_.isEmpty()) return;
  if (painter.transform().type() > QTransform::TxTranslate) {
    painter.drawGlyphRun(baselineStart, run_);
    return;
  }
  const QRgb colour = painter.pen().color().rgba();
  const int y = static_cast<int>(std::lround(baselineStart.y()));
  for (qsizetype i = 0; i < glyphs_.size(); ++i) {
    const Sprite& sprite = SpriteFor(glyphs_[i], colour);
    const int x = static_cast<int>(std::lround(baselineStart.x() + positions_[i].x()));
    painter.drawImage(QPoint(x, y) + sprite.offset, sprite.pixels);
  }
}

}  // namespace shell
