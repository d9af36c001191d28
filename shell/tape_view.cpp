#include "shell/tape_view.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <climits>
#include <cmath>
#include <string_view>

#include "shell/accessibility.h"
#include "shell/control_font.h"
#include "shell/tape_menu.h"
#include "tape/tape.h"
#include "window/controls.h"
#include "window/moving_parts.h"

namespace shell {
namespace {

const QColor kPaper(0xF1, 0xF1, 0xF1);
const QColor kInk(0x26, 0x24, 0x30);
constexpr int kRightMargin = 3;
constexpr int kSymbolGap = 2;

}  // namespace

TapeView::TapeView(QWidget* parent) : QWidget(parent) {
  font_ = ControlFont(windowdef::FindControl("Text1")->font);
  setFont(font_);
  symbolCell_ = QFontMetrics(font_).horizontalAdvance(QLatin1Char('M'));
  glyphs_ = GlyphText(font_);
  const windowdef::Rect column = windowdef::PaperColumn();
  paperLeft_ = column.x;
  paperWidth_ = column.width;
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::IBeamCursor);
}

bool TapeView::TakeNewText(const std::string& text, std::uint64_t cuts) {
  bool restarted = false;
  if (cuts != cuts_ || text.size() < seen_) {
    // a cut gives the memory of a long tape's index back
    std::vector<std::size_t>{0}.swap(starts_);
    seen_ = 0;
    cuts_ = cuts;
    restarted = true;
  }
  // The tape text is CR LF before every line: each one found starts a line.
  for (std::size_t at = text.find("\r\n", seen_); at != std::string::npos; at = text.find("\r\n", at + 2)) {
    starts_.push_back(at + 2);
  }
  seen_ = text.size();
  return restarted;
}

QString TapeView::line(std::size_t k) const {
  if (tape_ == nullptr || k >= starts_.size()) return {};
  const std::string& text = tape_->Text();
  const std::size_t begin = starts_[k];
  const std::size_t end = k + 1 < starts_.size() ? starts_[k + 1] - 2 : text.size();
  return QString::fromUtf8(text.data() + begin, static_cast<qsizetype>(end - begin));
}

QRect TapeView::paperRect() const {
  const auto clamp = [](std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, INT32_MIN / 2, INT32_MAX / 2));
  };
  return QRect(QPoint(paperLeft_, clamp(paperTop_)), QPoint(paperLeft_ + paperWidth_ - 1, clamp(paperBottom_) - 1));
}

QRect TapeView::LineRect(std::size_t k) const {
  const std::int64_t y = paperTop_ - geometry().top() + static_cast<std::int64_t>(k) * kLinePixels;
  if (y < -kLinePixels || y > height()) return {};
  return QRect(0, static_cast<int>(y), width(), kLinePixels);
}

void TapeView::Sync(const tape::Tape& tape) {
  tape_ = &tape;
  const std::size_t before = starts_.size();
  const bool restarted = TakeNewText(tape.Text(), tape.CutCount());
  if (QAccessible::isActive()) AnnouncePaper(*this);

  const std::int64_t oldTop = paperTop_;
  const windowdef::PaperEdges edges = windowdef::PaperEdgesAt(tape.paper().geometry());
  paperTop_ = edges.top;
  paperBottom_ = edges.bottom;

  // The widget covers only the part of the strip inside the window.
  const std::int64_t limit = parentWidget() ? parentWidget()->height() : paperBottom_;
  const std::int64_t top = std::max<std::int64_t>(paperTop_, 0);
  const std::int64_t bottom = std::min<std::int64_t>(paperBottom_, limit);
  if (bottom <= top) {
    hide();
    return;
  }
  const QRect inside(paperLeft_, static_cast<int>(top), paperWidth_, static_cast<int>(bottom - top));
  if (inside != geometry() || isHidden() || restarted) {
    setGeometry(inside);
    show();
    update();
    return;
  }
  // Same place on the screen: what is shown moves with the paper's top edge, and only the new
  // lines and the strip the move uncovers are painted.
  const std::int64_t dy = paperTop_ - oldTop;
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
  for (std::size_t k = before; k < starts_.size(); ++k) lines |= LineRect(k);
  if (!lines.isEmpty()) update(lines | repaint);
}

int TapeView::DrawLine(QPainter& p, const QString& line, int y) const {
  const QRect box(0, y, width() - kRightMargin, kLinePixels);
  // a negative amount is printed in red, the whole line with its symbol
  const QRgb colour = IsNegativeLine(line) ? kNegativeInk : kInk.rgba();
  // a glyph's ink may reach a pixel or two left of its place
  constexpr int kInkSpill = 2;
  const auto inkFrom = [](qreal x) { return std::max(0, static_cast<int>(std::floor(x)) - kInkSpill); };
  // the line's text centred in its 12 pixels, as a line laid out with AlignVCenter stands
  const qreal baseline = y + (kLinePixels - glyphs_.height()) / 2 + glyphs_.ascent();
  if (line.size() < 2 || line.at(line.size() - 2) != QLatin1Char(' ')) {
    if (glyphs_.Set(line)) {
      const qreal x = box.x() + box.width() - glyphs_.width();
      glyphs_.Draw(p, QPointF(x, baseline), colour);
      return inkFrom(x);
    }
    p.setPen(QColor::fromRgba(colour));
    p.drawText(box, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, line);
    return 0;
  }
  // amount, blank, one-character symbol: the symbol gets a cell of its own
  const int cell = symbolCell_;
  const QRect symbolBox(box.right() - cell + 1, y, cell, kLinePixels);
  const QStringView symbol = QStringView(line).right(1);
  int ink = inkFrom(symbolBox.x());
  if (glyphs_.Set(symbol)) {
    glyphs_.Draw(p, QPointF(symbolBox.x() + (cell - glyphs_.width()) / 2, baseline), colour);
  } else {
    p.setPen(QColor::fromRgba(colour));
    p.drawText(symbolBox, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, symbol.toString());
    ink = 0;
  }
  const int room = symbolBox.left() - kSymbolGap - 1;
  const QStringView amount = QStringView(line).left(line.size() - 2).trimmed();
  if (!glyphs_.Set(amount)) {
    DrawAmountLaidOut(p, amount.toString(), room, y, colour);
    return 0;
  }
  const qreal need = glyphs_.width();
  if (need <= room) {
    glyphs_.Draw(p, QPointF(room - need, baseline), colour);
    return std::min(ink, inkFrom(room - need));
  }
  // The longest amounts do not fit the narrow paper: print them condensed.
  p.save();
  p.translate(room, 0);
  p.scale(room / need, 1.0);
  glyphs_.Draw(p, QPointF(-need, baseline), colour);
  p.restore();
  return 0;
}

void TapeView::DrawAmountLaidOut(QPainter& p, const QString& amount, int room, int y, QRgb colour) const {
  p.setPen(QColor::fromRgba(colour));
  const int need = QFontMetrics(p.font()).horizontalAdvance(amount);
  if (need <= room) {
    p.drawText(QRect(0, y, room, kLinePixels), Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine,
               amount);
    return;
  }
  p.save();
  p.translate(room, y);
  p.scale(static_cast<double>(room) / need, 1.0);
  p.drawText(QRect(-need, 0, need, kLinePixels), Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine,
             amount);
  p.restore();
}

void TapeView::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  const QRect clip = event->rect();
  for (const QRect& r : event->region()) p.fillRect(r, kPaper);
  const QRegion& area = event->region();
  // a paint of the whole strip leaves it all bare paper before the lines are drawn again
  if (area.rectCount() == 1 && area.boundingRect().contains(rect())) inkLeft_ = width();
  // The painter starts with the paper's font; the figures are drawn in ink without the pen, and
  // the pen is set only where the font lays a line out.
  // line k stands k * 12 pixels below the paper's top edge, which may lie far above this widget
  const std::int64_t offset = paperTop_ - geometry().top();
  const std::int64_t count = static_cast<std::int64_t>(starts_.size());
  const std::int64_t first = std::max<std::int64_t>(0, (clip.top() - offset) / kLinePixels);
  const std::int64_t last = std::min<std::int64_t>(count - 1, (clip.bottom() - offset) / kLinePixels);
  // After a feed the area to paint is the new line and the strip the scroll uncovered below it:
  // a line outside that area is not drawn, even inside its bounding rectangle.
  for (std::int64_t k = first; k <= last; ++k) {
    const int y = static_cast<int>(offset + k * kLinePixels);
    if (!area.intersects(QRect(0, y, width(), kLinePixels))) continue;
    const QString text = line(static_cast<std::size_t>(k));
    if (!text.isEmpty()) inkLeft_ = std::min(inkLeft_, DrawLine(p, text, y));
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
  if (!onWheel_) return;
  // A notch is 120 eighths of a degree; a fine-stepping wheel sends it in parts, and a turn the
  // other way starts a new notch.
  constexpr int kNotch = 120;
  if ((turned > 0) != (wheelTurned_ > 0)) wheelTurned_ = 0;
  wheelTurned_ += turned;
  for (; wheelTurned_ >= kNotch; wheelTurned_ -= kNotch) onWheel_(Roll::Back);
  for (; wheelTurned_ <= -kNotch; wheelTurned_ += kNotch) onWheel_(Roll::Forward);
}

// The paper looks the same with or without the focus: nothing to repaint.
void TapeView::focusInEvent(QFocusEvent*) {
  if (onGotFocus_) onGotFocus_();
}

void TapeView::focusOutEvent(QFocusEvent*) {}

}  // namespace shell
