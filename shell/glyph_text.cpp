#include "shell/glyph_text.h"

#include <QList>
#include <QPainter>

namespace shell {

GlyphText::GlyphText(const QFont& font)
    : font_(QRawFont::fromFont(font)), ascent_(font_.ascent()), height_(font_.ascent() + font_.descent()) {}

bool GlyphText::Set(QStringView text) {
  run_ = QGlyphRun();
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
  run_.setRawFont(font_);
  run_.setGlyphIndexes(glyphs);
  run_.setPositions(positions);
  return true;
}

void GlyphText::Draw(QPainter& painter, QPointF baselineStart) const {
  if (!run_.isEmpty()) painter.drawGlyphRun(baselineStart, run_);
}

}  // namespace shell
