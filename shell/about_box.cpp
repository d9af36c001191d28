#include "shell/about_box.h"

#include <QKeyEvent>
#include <QPainter>

#include "shell/pictures.h"

namespace shell {

Form1::Form1(const QIcon& mainIcon)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint |
                           Qt::WindowStaysOnTopHint),
      notice_(Picture(QStringLiteral("about.png"))) {
  setWindowTitle(QStringLiteral("Bivor"));
  setFixedSize(414, 209);
  setModal(true);
  Form_Load(mainIcon);
}

void Form1::Form_Load(const QIcon& mainIcon) { setWindowIcon(mainIcon); }

void Form1::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  p.drawPixmap(0, 0, notice_);
}

// The box closes only through its close button (or the window system's close keystroke).
void Form1::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace shell
