#include "shell/flat_button.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>

namespace shell {

FlatButton::FlatButton(const QColor& face, const QPixmap& picture, QWidget* parent)
    : QAbstractButton(parent), face_(face), picture_(picture) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void FlatButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QRect r = rect();
  const bool sunken = isDown();
  p.fillRect(r, face_);

  // Two-pixel bevel: light above and left, dark below and right; swapped while held down.
  const QColor outerLight(0xFF, 0xFF, 0xFF);
  const QColor innerLight = face_.lighter(125);
  const QColor outerDark(0x10, 0x10, 0x10);
  const QColor innerDark = face_.darker(160);
  const QColor tl1 = sunken ? outerDark : outerLight;
  const QColor tl2 = sunken ? innerDark : innerLight;
  const QColor br1 = sunken ? outerLight : outerDark;
  const QColor br2 = sunken ? innerLight : innerDark;
  const int x0 = r.left(), y0 = r.top(), x1 = r.right(), y1 = r.bottom();
  p.setPen(br1);
  p.drawLine(x0, y1, x1, y1);
  p.drawLine(x1, y0, x1, y1);
  p.setPen(tl1);
  p.drawLine(x0, y0, x1 - 1, y0);
  p.drawLine(x0, y0, x0, y1 - 1);
  p.setPen(br2);
  p.drawLine(x0 + 1, y1 - 1, x1 - 1, y1 - 1);
  p.drawLine(x1 - 1, y0 + 1, x1 - 1, y1 - 1);
  p.setPen(tl2);
  p.drawLine(x0 + 1, y0 + 1, x1 - 2, y0 + 1);
  p.drawLine(x0 + 1, y0 + 1, x0 + 1, y1 - 2);

  const QRect inner = r.adjusted(2, 2, -2, -2).translated(sunken ? 1 : 0, sunken ? 1 : 0);
  if (!picture_.isNull()) {
    const QSize s = picture_.deviceIndependentSize().toSize();
    p.drawPixmap(inner.left() + (inner.width() - s.width()) / 2,
                 inner.top() + (inner.height() - s.height()) / 2, picture_);
  } else {
    p.setFont(font());
    p.setPen(Qt::black);
    p.drawText(inner, Qt::AlignCenter | Qt::TextSingleLine, text());
  }

  if (hasFocus() && keyboardFocus_) {
    QPen dots(QColor(0x20, 0x20, 0x20));
    dots.setStyle(Qt::DotLine);
    p.setPen(dots);
    p.drawRect(r.adjusted(3, 3, -4, -4));
  }
}

void FlatButton::focusInEvent(QFocusEvent* event) {
  keyboardFocus_ = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
  // Every typed key passes the focus through its button and on to Operator(5); the button looks
  // the same unless the focus rectangle shows, so only then is it repainted.
  if (keyboardFocus_) QAbstractButton::focusInEvent(event);
}

void FlatButton::focusOutEvent(QFocusEvent* event) {
  const bool rectangleShown = keyboardFocus_;
  keyboardFocus_ = false;
  // A button held down with the mouse is let go on losing the focus.
  if (rectangleShown || isDown()) QAbstractButton::focusOutEvent(event);
}

// The calculator takes its keys through the window; a focused key never reacts to the space
// bar or Enter on its own.
void FlatButton::keyPressEvent(QKeyEvent* event) { event->ignore(); }
void FlatButton::keyReleaseEvent(QKeyEvent* event) { event->ignore(); }

}  // namespace shell
