/*
 * Fills the option button with its face colour, then lets QRadioButton paint the indicator and
 * caption over it.
 */
#include "shell/option_button.h"

#include <QPaintEvent>
#include <QPainter>

namespace shell {

OptionButton::OptionButton(const QString& caption, const QColor& face, QWidget* parent)
    : QRadioButton(caption, parent), face_(face) {
  QPalette pal = palette();
  pal.setColor(QPalette::Button, face_);
  pal.setColor(QPalette::Window, face_);
  setPalette(pal);
}

void OptionButton::paintEvent(QPaintEvent* event) {
  {
    QPainter p(this);
    p.fillRect(rect(), face_);
  }
  QRadioButton::paintEvent(event);
}

}  // namespace shell
