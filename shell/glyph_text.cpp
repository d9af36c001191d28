#include "shell/glyph_text.h"

#include <QList>
#include <QPainter>
#include <cmath>

namespace shell {

GlyphText::GlyphText(const QFont& font)
    : font_(QRawFont::fromFont(font)), ascent_(font_.ascent()), height_(font_.ascent() + font_.descent()) {}

bool GlyphText::Set(QStringView text) {
  runSet_ = false;
  width_ = 0;
  glyphs_.clear();
  positions_.clear();
  for (const QChar c : text) {
    const Metric* m = MetricOf(c);
    if (m == nullptr) {
      glyphs_.clear();
      positions_.clear();
      return false;
    }
    glyphs_.push_back(m->glyph);
    positions_.push_back(width_);
    width_ += m->advance;
  }
  return true;
}

const GlyphText::Metric* GlyphText::MetricOf(QChar c) const {
  const char16_t code = c.unicode();
  if (code < kLatin1) {
    Metric& m = latin1_[code];
    if (!m.looked) m = LookUp(c);
    return m.glyph != 0 ? &m : nullptr;
  }
  auto found = others_.find(code);
  if (found == others_.end()) found = others_.emplace(code, LookUp(c)).first;
  return found->second.glyph != 0 ? &found->second : nullptr;
}

GlyphText::Metric GlyphText::LookUp(QChar c) const {
  Metric m;
  m.looked = true;
  // A half of a surrogate pair is no character of its own: it stays unknown (glyph 0).
  if (!font_.isValid() || c.isSurrogate()) return m;
  quint32 glyph = 0;
  int found = 1;
  if (!font_.glyphIndexesForChars(&c, 1, &glyph, &found) || found != 1 || glyph == 0) return m;
  QPointF advance;
  font_.advancesForGlyphIndexes(&glyph, &advance, 1);
  m.glyph = glyph;  // glyph 0 would mean the font has no such character
  m.advance = advance.x();
  return m;
}

const GlyphText::Sprite& GlyphText::SpriteFor(quint32 glyph, QRgb colour) const {
  const quint64 key = (static_cast<quint64>(colour) << 32) | glyph;
  const auto found = sprites_.find(key);
  if (found != sprites_.end()) return found->second;
  // The glyph's ink with two pixels to spare round it, drawn by the font at a whole pixel.
  const QRawFont& font = spriteRatio_ == 1.0 ? font_ : spriteFont_;
  const QRect ink = font.boundingRect(glyph).toAlignedRect().adjusted(-2, -2, 2, 2);
  Sprite sprite{QImage(ink.size(), QImage::Format_ARGB32_Premultiplied), ink.topLeft()};
  sprite.pixels.fill(Qt::transparent);
  QGlyphRun one;
  one.setRawFont(font);
  one.setGlyphIndexes({glyph});
  one.setPositions({QPointF(0, 0)});
  QPainter p(&sprite.pixels);
  p.setPen(QColor::fromRgba(colour));
  p.drawGlyphRun(QPointF(-ink.left(), -ink.top()), one);
  p.end();
  // Kept to the pixels the glyph touches: every row and column drawn costs, ink or not.
  QRect touched;
  for (int y = 0; y < sprite.pixels.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(sprite.pixels.constScanLine(y));
    for (int x = 0; x < sprite.pixels.width(); ++x) {
      if (row[x] != 0) touched |= QRect(x, y, 1, 1);
    }
  }
  if (touched.isEmpty()) {
    sprite.pixels = QImage();  // a blank: nothing to draw
  } else if (touched != sprite.pixels.rect()) {
    sprite.pixels = sprite.pixels.copy(touched);
    sprite.offset += touched.topLeft();
  }
  if (spriteRatio_ != 1.0 && !sprite.pixels.isNull()) sprite.pixels.setDevicePixelRatio(spriteRatio_);
  return sprites_.emplace(key, std::move(sprite)).first->second;
}

void GlyphText::UseRatio(qreal ratio) const {
  if (ratio == spriteRatio_) return;
  sprites_.clear();
  spriteRatio_ = ratio;
  spriteFont_ = QRawFont();
  if (ratio != 1.0) {
    spriteFont_ = font_;
    spriteFont_.setPixelSize(font_.pixelSize() * ratio);
  }
}

void GlyphText::DrawForDevice(QPainter& painter, QPointF baselineStart, QRgb colour, qreal ratio) const {
  UseRatio(ratio);
  // Each glyph lands on whole device pixels: its place is rounded where the device counts them
  // (the painter's origin may lie between two), then given back in the painter's pixels.
  const QTransform& device = painter.deviceTransform();
  const qreal originX = device.dx();
  const qreal originY = device.dy();
  const qreal y = std::round(originY + baselineStart.y() * ratio);
  for (std::size_t i = 0; i < glyphs_.size(); ++i) {
    const Sprite& sprite = SpriteFor(glyphs_[i], colour);
    if (sprite.pixels.isNull()) continue;
    const qreal x = std::round(originX + (baselineStart.x() + positions_[i]) * ratio);
    painter.drawImage(QPointF((x + sprite.offset.x() - originX) / ratio, (y + sprite.offset.y() - originY) / ratio),
                      sprite.pixels);
  }
}

void GlyphText::Draw(QPainter& painter, QPointF baselineStart, QRgb colour) const {
  if (glyphs_.empty()) return;
  // One look at where the painter puts its pixels: only moved, as at one device pixel per pixel
  // with nothing scaled, the pictures are copied as they are.
  const QTransform& device = painter.deviceTransform();
  if (device.type() > QTransform::TxTranslate) {
    if (painter.transform().type() <= QTransform::TxTranslate) {
      // the painter's own transform moves at most: the scale left is the device's own ratio
      DrawForDevice(painter, baselineStart, colour, device.m11());
      return;
    }
    if (!runSet_) {
      QList<QPointF> positions;
      positions.reserve(static_cast<qsizetype>(positions_.size()));
      for (const qreal x : positions_) positions.append(QPointF(x, 0));
      run_.setRawFont(font_);
      run_.setGlyphIndexes(QList<quint32>(glyphs_.begin(), glyphs_.end()));
      run_.setPositions(positions);
      runSet_ = true;
    }
    painter.setPen(QColor::fromRgba(colour));
    painter.drawGlyphRun(baselineStart, run_);
    return;
  }
  if (spriteRatio_ != 1.0) UseRatio(1.0);
  const int y = static_cast<int>(std::lround(baselineStart.y()));
  for (std::size_t i = 0; i < glyphs_.size(); ++i) {
    const Sprite& sprite = SpriteFor(glyphs_[i], colour);
    if (sprite.pixels.isNull()) continue;
    const int x = static_cast<int>(std::lround(baselineStart.x() + positions_[i]));
    painter.drawImage(QPoint(x, y) + sprite.offset, sprite.pixels);
  }
}

}  // namespace shell
