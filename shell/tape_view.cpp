#include "shell/tape_view.h"

#include <QFontMetrics>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <climits>
#include <cmath>

#include "shell/control_font.h"
#include "tape/tape.h"
#include "window/controls.h"
#include "window/paper_line.h"

namespace shell {
namespace {

QRgb Opaque(std::uint32_t rgb) { return 0xFF000000u | rgb; }

QString FromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The UTF-16 code units a UTF-8 text takes.
qsizetype Utf16Units(std::string_view utf8) {
  qsizetype units = 0;
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte & 0xC0) != 0x80) units += byte >= 0xF0 ? 2 : 1;
  }
  return units;
}

}  // namespace

TapeView::TapeView(QWidget* parent) : QWidget(parent) {
  font_ = ControlFont(windowdef::Row(windowdef::ControlId::Text1).font);
  setFont(font_);
  symbolCell_ = QFontMetrics(font_).horizontalAdvance(QLatin1Char('M'));
  glyphs_ = GlyphText(font_);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::IBeamCursor);
}

QString TapeView::line(std::size_t k) const {
  if (tape_ == nullptr) return {};
  return FromUtf8(lines_.Line(tape_->Text(), k));
}

QRect TapeView::paperRect() const {
  const auto clamp = [](std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, INT32_MIN / 2, INT32_MAX / 2));
  };
  const windowdef::Rect& strip = place_.strip;
  return QRect(QPoint(strip.x, clamp(place_.top)), QPoint(strip.right() - 1, clamp(place_.bottom) - 1));
}

QRect TapeView::LineRect(std::size_t k) const {
  const std::int64_t y = place_.LineTop(k);
  if (y < -kLinePixels || y > height()) return {};
  return QRect(0, static_cast<int>(y), width(), kLinePixels);
}

void TapeView::Sync(const tape::Tape& tape) {
  tape_ = &tape;
  const std::size_t before = lines_.count();
  const bool restarted = lines_.Take(tape.Text(), tape.CutCount());

  const std::int64_t oldTop = place_.top;
  place_ = windowdef::PlacePaper(tape.paper().geometry());
  const windowdef::Rect& strip = place_.strip;
  if (strip.empty()) {
    hide();
    return;
  }
  const QRect inside(strip.x, strip.y, strip.width, strip.height);
  if (inside != geometry() || isHidden() || restarted) {
    setGeometry(inside);
    show();
    update();
    return;
  }
  // Same place on the screen: what is shown moves with the paper's top edge, and only the new
  // lines and the strip the move uncovers are painted.
  const std::int64_t dy = place_.top - oldTop;
  QRect repaint;
  if (dy != 0) {
    if (dy > -height() && dy < height()) {
      if (inkLeft_ < width()) scroll(0, static_cast<int>(dy), QRect(inkLeft_, 0, width() - inkLeft_, height()));
      // the strip the move uncovered, which the scroll has marked already
      repaint = dy < 0 ? QRect(0, height() + static_cast<int>(dy), width(), static_cast<int>(-dy))
                       : QRect(0, 0, width(), static_cast<int>(dy));
    } else {
      update();
      return;
    }
  }
  // One rectangle round the new lines and the uncovered strip (they lie a few pixels apart)
  // is painted at less cost than the pieces one by one.
  QRect lines;
  for (std::size_t k = before; k < lines_.count(); ++k) lines |= LineRect(k);
  if (!lines.isEmpty()) update(lines | repaint);
}

int TapeView::DrawLine(QPainter& p, std::string_view text, int y) const {
  // the line in UTF-16 once, and the layout's parts as views of it
  const QString whole = FromUtf8(text);
  const bool ascii = whole.size() == static_cast<qsizetype>(text.size());  // a unit a byte
  const auto units = [&](std::string_view utf8) {
    return ascii ? static_cast<qsizetype>(utf8.size()) : Utf16Units(utf8);
  };
  const auto view = [&](std::string_view part) {
    if (part.empty()) return QStringView();
    return QStringView(whole).mid(units(text.substr(0, static_cast<std::size_t>(part.data() - text.data()))),
                                  units(part));
  };
  // the layout measures the amount last, so a glyph-set amount is what the glyphs hold after it
  bool glyphed = false;
  const windowdef::LineLayout layout =
      windowdef::LayOutLine(text, width(), symbolCell_, [&](std::string_view part) -> double {
        const QStringView s = view(part);
        glyphed = glyphs_.Set(s);
        return glyphed ? glyphs_.width() : QFontMetrics(p.font()).horizontalAdvance(s.toString());
      });
  const QRgb colour = Opaque(layout.ink);
  // a glyph's ink may reach a pixel or two left of its place
  constexpr int kInkSpill = 2;
  const auto inkFrom = [](qreal x) { return std::max(0, static_cast<int>(std::floor(x)) - kInkSpill); };
  // the line's text centred in its 12 pixels, as a line laid out with AlignVCenter stands
  const qreal baseline = y + (kLinePixels - glyphs_.height()) / 2 + glyphs_.ascent();
  constexpr auto kOneLine = Qt::AlignVCenter | Qt::TextSingleLine;
  int ink = 0;
  if (!glyphed) {
    // an amount the font cannot set glyph by glyph (a character from another font)
    p.setPen(QColor::fromRgba(colour));
    const QString amount = view(layout.amount).toString();
    if (layout.scale == 1) {
      p.drawText(QRect(0, y, layout.amountRight, kLinePixels), Qt::AlignRight | kOneLine, amount);
    } else {
      const int need = static_cast<int>(layout.amountWidth);
      p.save();
      p.translate(layout.amountRight, y);
      p.scale(layout.scale, 1.0);
      p.drawText(QRect(-need, 0, need, kLinePixels), Qt::AlignRight | kOneLine, amount);
      p.restore();
    }
  } else if (layout.scale == 1) {
    glyphs_.Draw(p, QPointF(layout.AmountLeft(), baseline), colour);
    ink = inkFrom(layout.AmountLeft());
  } else {
    p.save();
    p.translate(layout.amountRight, 0);
    p.scale(layout.scale, 1.0);
    glyphs_.Draw(p, QPointF(-layout.amountWidth, baseline), colour);
    p.restore();
  }
  if (layout.symbol.empty()) return ink;
  const QStringView symbol = view(layout.symbol);
  const int cell = layout.symbolWidth;
  if (glyphs_.Set(symbol)) {
    glyphs_.Draw(p, QPointF(layout.symbolLeft + (cell - glyphs_.width()) / 2, baseline), colour);
    return std::min(ink, inkFrom(layout.symbolLeft));
  }
  p.setPen(QColor::fromRgba(colour));
  p.drawText(QRect(layout.symbolLeft, y, cell, kLinePixels), Qt::AlignHCenter | kOneLine, symbol.toString());
  return 0;
}

void TapeView::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  const QRect clip = event->rect();
  for (const QRect& r : event->region()) p.fillRect(r, QColor::fromRgb(Opaque(windowdef::kPaperColour)));
  const QRegion& area = event->region();
  // a paint of the whole strip leaves it all bare paper before the lines are drawn again
  if (area.rectCount() == 1 && area.boundingRect().contains(rect())) inkLeft_ = width();
  if (tape_ == nullptr) return;
  // The painter starts with the paper's font; the figures are drawn in ink without the pen, and
  // the pen is set only where the font lays a line out.
  const std::string& text = tape_->Text();
  const windowdef::LineSpan span = place_.LinesMeeting(clip.top(), clip.bottom() + 1, lines_.count());
  // After a feed the area to paint is the new line and the strip the scroll uncovered below it:
  // a line outside that area is not drawn, even inside its bounding rectangle.
  for (std::size_t k = span.first; k < span.end; ++k) {
    const int y = static_cast<int>(place_.LineTop(k));
    if (!area.intersects(QRect(0, y, width(), kLinePixels))) continue;
    const std::string_view line = lines_.Line(text, k);
    if (!line.empty()) inkLeft_ = std::min(inkLeft_, DrawLine(p, line, y));
  }
}

void TapeView::mousePressEvent(QMouseEvent* event) {
  // The press gives the paper the focus (which it passes on at once) and moves nothing.
  event->accept();
}

void TapeView::contextMenuEvent(QContextMenuEvent* event) {
  event->accept();
  if (onContextMenu_) onContextMenu_(event->globalPos());
}

void TapeView::wheelEvent(QWheelEvent* event) {
  const int turned = event->angleDelta().y();
  if (turned == 0) {
    event->ignore();
    return;
  }
  event->accept();
  const windowdef::WheelNotches::Clicks clicks = wheel_.Turn(turned);
  if (!onWheel_) return;
  for (int i = 0; i < clicks.count; ++i) onWheel_(*clicks.arrow);
}

// The paper looks the same with or without the focus: nothing to repaint.
void TapeView::focusInEvent(QFocusEvent*) {
  if (onGotFocus_) onGotFocus_();
}

void TapeView::focusOutEvent(QFocusEvent*) {}

}  // namespace shell
