#include "shell/skin_label.h"

#include <QMouseEvent>
#include <QPainter>

namespace shell {

SkinLabel::SkinLabel(const QColor& textColour, const QColor& face, QWidget* parent)
    : QWidget(parent), text_(textColour), face_(face) {}

void SkinLabel::setCaption(const QString& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  glyphsStale_ = true;
  if (autoSize_) FitCaption();
  update();
}

void SkinLabel::setAutoSize(bool autoSize) {
  autoSize_ = autoSize;
  if (autoSize_) FitCaption();
}

void SkinLabel::FitCaption() {
  const int padding = border_ ? 6 : 1;
  resize(fontMetrics().horizontalAdvance(caption_) + padding, height());
}

void SkinLabel::paintEvent(QPaintEvent*) {
  // A transparent label without a caption (the click zones, an empty error or memory label)
  // has nothing to draw.
  if (!face_.isValid() && !border_ && caption_.isEmpty()) return;
  QPainter p(this);
  if (face_.isValid()) p.fillRect(rect(), face_);
  if (border_) {
    p.setPen(QColor(0x20, 0x20, 0x20));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }
  if (caption_.isEmpty()) return;
  p.setFont(font());
  p.setPen(text_);
  const QRect box = border_ ? rect().adjusted(2, 0, -2, 0) : rect();
  if (alignment_ & Qt::AlignRight) {
    if (!glyphs_) glyphs_.emplace(font());
    if (glyphsStale_) {
      glyphsSet_ = glyphs_->Set(caption_);
      glyphsStale_ = false;
    }
    if (glyphsSet_) {
      // one line, its top at the box's top and its end at the box's right edge
      glyphs_->Draw(p, QPointF(box.x() + box.width() - glyphs_->width(), box.top() + glyphs_->ascent()));
      return;
    }
  }
  const int wrap = (alignment_ & Qt::AlignRight) || autoSize_ ? Qt::TextSingleLine : Qt::TextWordWrap;
  p.drawText(box, static_cast<int>(alignment_ | Qt::AlignTop) | wrap, caption_);
}

void SkinLabel::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) {
    glyphs_.reset();
    glyphsStale_ = true;
  }
  QWidget::changeEvent(event);
}

void SkinLabel::mousePressEvent(QMouseEvent* event) {
  // Every press on a label stays with it: it never reaches the skin below and moves nothing.
  pressed_ = event->button() == Qt::LeftButton;
  event->accept();
}

void SkinLabel::mouseReleaseEvent(QMouseEvent* event) {
  const bool click = pressed_ && event->button() == Qt::LeftButton &&
                     rect().contains(event->position().toPoint());
  pressed_ = false;
  event->accept();
  if (click && onClick_) onClick_();
}

}  // namespace shell
