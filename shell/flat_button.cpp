#include "shell/flat_button.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>

#include "window/controls.h"
#include "window/key_face.h"

namespace shell {

FlatButton::FlatButton(const QColor& face, const QPixmap& picture, QWidget* parent)
    : QAbstractButton(parent), face_(face), picture_(picture) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void FlatButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QRect r = rect();
  const bool sunken = isDown();
  const windowdef::KeyFace key = windowdef::KeyFaceOf(
      r.width(), r.height(), face_.isValid() ? face_.rgb() & 0xFFFFFFu : windowdef::kNoColour, sunken);
  p.fillRect(r, QColor::fromRgb(key.face));
  for (const windowdef::BevelStroke& stroke : key.bevel) {
    p.fillRect(QRect(stroke.rect.x, stroke.rect.y, stroke.rect.width, stroke.rect.height), QColor::fromRgb(stroke.rgb));
  }
  const QRect inner(key.inner.x, key.inner.y, key.inner.width, key.inner.height);
  if (!picture_.isNull()) {
    const QSize s = picture_.deviceIndependentSize().toSize();
    p.drawPixmap(inner.left() + (inner.width() - s.width()) / 2, inner.top() + (inner.height() - s.height()) / 2,
                 picture_);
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
