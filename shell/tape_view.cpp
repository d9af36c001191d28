#include "shell/tape_view.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <string_view>

#include "shell/control_font.h"
#include "shell/controls_table.h"
#include "shell/twips.h"
#include "tape/tape.h"

namespace shell {
namespace {

const QColor kPaper(0xF1, 0xF1, 0xF1);
const QColor kInk(0x26, 0x24, 0x30);
constexpr int kRightMargin = 3;
constexpr int kSymbolGap = 2;

}  // namespace

TapeView::TapeView(QWidget* parent) : QWidget(parent) {
  const ControlDef* def = FindControl("Text1");
  font_ = ControlFont(def->font);
  setFont(font_);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::IBeamCursor);
}

void TapeView::TakeNewText(const std::string& text, std::uint64_t cuts) {
  if (cuts != cuts_ || text.size() < seen_) {
    lines_.assign(1, QString());
    seen_ = 0;
    cuts_ = cuts;
  }
  if (text.size() == seen_) return;
  // The tape text is CR LF before every line; split what is new and carry a piece without a
  // line break over to the last line.
  std::string_view rest(text);
  rest.remove_prefix(seen_);
  std::size_t start = 0;
  bool first = true;
  while (true) {
    const std::size_t end = rest.find("\r\n", start);
    const std::string_view piece = rest.substr(start, end == std::string_view::npos ? rest.size() - start : end - start);
    const QString line = QString::fromUtf8(piece.data(), static_cast<qsizetype>(piece.size()));
    if (first) {
      lines_.back() += line;
      first = false;
    } else {
      lines_.push_back(line);
    }
    if (end == std::string_view::npos) break;
    start = end + 2;
  }
  seen_ = text.size();
}

void TapeView::Sync(const tape::Tape& tape) {
  const std::size_t before = lines_.size();
  const std::uint64_t cutsBefore = cuts_;
  TakeNewText(tape.Text(), tape.CutCount());

  const auto& g = tape.paper().geometry();
  const ControlDef* def = FindControl("Text1");
  const QRect paper = TwipsRect(def->left, g.Text1Top, def->width, g.Text1Height);
  const bool moved = paper != paper_;
  paper_ = paper;
  // The widget covers only the part of the strip inside the window: a tape of many thousand
  // lines reaches far above it.
  const QRect inside = paper.intersected(parentWidget() ? parentWidget()->rect() : paper);
  if (inside.isEmpty()) {
    hide();
    return;
  }
  if (inside != geometry()) setGeometry(inside);
  if (isHidden()) show();
  if (moved || lines_.size() != before || cuts_ != cutsBefore) update();
}

void TapeView::DrawLine(QPainter& p, const QString& line, int y) const {
  const QRect box(0, y, width() - kRightMargin, kLinePixels);
  if (line.size() < 2 || line.at(line.size() - 2) != QLatin1Char(' ')) {
    p.drawText(box, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, line);
    return;
  }
  // amount, blank, one-character symbol: the symbol gets a cell of its own
  const QFontMetrics fm(p.font());
  const int cell = fm.horizontalAdvance(QLatin1Char('M'));
  const QString symbol = line.right(1);
  const QString amount = line.left(line.size() - 2).trimmed();
  const QRect symbolBox(box.right() - cell + 1, y, cell, kLinePixels);
  p.drawText(symbolBox, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, symbol);
  const int room = symbolBox.left() - kSymbolGap - 1;
  const int need = fm.horizontalAdvance(amount);
  if (need <= room) {
    p.drawText(QRect(0, y, room, kLinePixels), Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine,
               amount);
    return;
  }
  // The longest amounts do not fit the narrow paper: print them condensed.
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
  p.fillRect(clip, kPaper);
  p.setFont(font_);
  p.setPen(kInk);
  // line k stands k * 12 pixels below the paper's top edge, which may lie above this widget
  const int offset = paper_.top() - geometry().top();
  const long long first = std::max<long long>(0, (clip.top() - offset) / kLinePixels);
  const long long last = std::min<long long>(static_cast<long long>(lines_.size()) - 1,
                                             (clip.bottom() - offset) / kLinePixels);
  for (long long k = first; k <= last; ++k) {
    const QString& line = lines_[static_cast<std::size_t>(k)];
    if (!line.isEmpty()) DrawLine(p, line, offset + static_cast<int>(k) * kLinePixels);
  }
}

void TapeView::mousePressEvent(QMouseEvent* event) {
  // The press gives the paper the focus (which it passes on at once) and moves nothing.
  event->accept();
}

void TapeView::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  if (onGotFocus_) onGotFocus_();
}

}  // namespace shell
