#include "shell/skin_label.h"

#include <QMouseEvent>
#include <QPainter>

#include "shell/pictures.h"
#include "window/controls.h"
#include "window/geometry.h"

namespace shell {

SkinLabel::SkinLabel(const QColor& textColour, const QColor& face, QWidget* parent)
    : QWidget(parent), text_(textColour), face_(face) {}

void SkinLabel::setCaption(const QString& caption) {
  if (caption == caption_) return;
  const bool glyphsOnly = !face_.isValid() && !border_ && (alignment_ & Qt::AlignRight);
  const QRect before = glyphsOnly ? ShownGlyphs() : QRect();
  caption_ = caption;
  glyphsStale_ = true;
  if (autoSize_) FitCaption();
  if (!glyphsOnly) {
    update();
  } else {
    // The display repaints where its old and new figures stand, not its whole width.
    SetGlyphs();
    update(glyphsSet_ ? before.united(ShownGlyphs()) : rect());
  }
}

void SkinLabel::SetGlyphs() {
  if (!glyphs_) glyphs_.emplace(font());
  if (glyphsStale_) {
    glyphsSet_ = glyphs_->Set(caption_);
    glyphsStale_ = false;
  }
}

QRect SkinLabel::TextBox() const {
  const int inset = windowdef::kLabelBorderInset;
  return border_ ? rect().adjusted(inset, 0, -inset, 0) : rect();
}

QRect SkinLabel::ShownGlyphs() const {
  if (caption_.isEmpty()) return {};
  if (!glyphs_ || glyphsStale_ || !glyphsSet_) return rect();
  const QRect box = TextBox();
  // a caption wider than the box is drawn condensed over the whole box
  if (glyphs_->width() > box.width()) return rect();
  // a glyph's ink may reach a pixel or two past its advance
  const QRectF text(box.x() + box.width() - glyphs_->width(), box.top(), glyphs_->width(), glyphs_->height());
  return text.toAlignedRect().adjusted(-2, 0, 2, 1) & rect();
}

void SkinLabel::setBackdrop(const QPixmap& backdrop) {
  backdrop_ = backdrop;
  setAttribute(Qt::WA_OpaquePaintEvent, !backdrop_.isNull());
  update();
}

void SkinLabel::setAutoSize(bool autoSize) {
  autoSize_ = autoSize;
  if (autoSize_) FitCaption();
}

void SkinLabel::FitCaption() {
  resize(fontMetrics().horizontalAdvance(caption_) + windowdef::AutoSizePadding(border_), height());
}

void SkinLabel::paintEvent(QPaintEvent* event) {
  // A transparent label without a caption (the click zones, an empty error or memory label)
  // has nothing to draw.
  if (!face_.isValid() && !border_ && caption_.isEmpty() && backdrop_.isNull()) return;
  QPainter p(this);
  if (!backdrop_.isNull()) {
    const QRect area = event->rect();
    DrawPicturePart(p, area.topLeft(), backdrop_, area);
  }
  if (face_.isValid()) p.fillRect(rect(), face_);
  if (border_) {
    p.setPen(QColor::fromRgb(windowdef::kLabelBorderColour));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }
  if (caption_.isEmpty()) return;
  const QRect box = TextBox();
  if (alignment_ & Qt::AlignRight) {
    SetGlyphs();
    if (glyphsSet_) {
      const qreal scale = windowdef::CondenseToFit(glyphs_->width(), box.width());
      if (scale < 1) {
        // wider than the box: drawn whole, condensed to the box less a pixel each side (a
        // glyph's ink may reach a little past its advance), never clipped
        const int inner = box.width() - 2;
        p.translate(box.x() + 1, 0);
        p.scale(windowdef::CondenseToFit(glyphs_->width(), inner), 1);
        glyphs_->Draw(p, QPointF(0, box.top() + glyphs_->ascent()), text_.rgba());
        return;
      }
      // one line, its top at the box's top and its end at the box's right edge
      glyphs_->Draw(p, QPointF(box.x() + box.width() - glyphs_->width(), box.top() + glyphs_->ascent()), text_.rgba());
      return;
    }
  }
  // the painter starts with the label's font
  p.setPen(text_);
  if (alignment_ & Qt::AlignRight) {
    const int wide = p.fontMetrics().horizontalAdvance(caption_);
    if (wide > box.width()) {
      p.translate(box.x() + 1, 0);
      p.scale(windowdef::CondenseToFit(wide, box.width() - 2), 1);
      p.drawText(QRect(0, box.top(), wide, box.height()), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, caption_);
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
  const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed_ = false;
  event->accept();
  if (click && onClick_) onClick_();
}

}  // namespace shell
