#include "shell/about_box.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

#include "shell/pictures.h"
#include "window/controls.h"

namespace shell {
namespace {

QString Utf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The notice's words for screen readers: static text over the whole box that paints nothing, as
// the picture shows them.
class NoticeText : public QLabel {
 public:
  explicit NoticeText(QWidget* box) : QLabel(Utf8(windowdef::AboutReaderText()), box) {
    setObjectName(QStringLiteral("aboutText"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, windowdef::kAboutWidth, windowdef::kAboutHeight);
  }

 protected:
  void paintEvent(QPaintEvent*) override {}
};

}  // namespace

Form1::Form1(const QIcon& mainIcon)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint),
      notice_(Picture(QStringLiteral("about.png"))) {
  setWindowTitle(
      QString::fromUtf8(windowdef::kAboutTitle.data(), static_cast<qsizetype>(windowdef::kAboutTitle.size())));
  setFixedSize(windowdef::kAboutWidth, windowdef::kAboutHeight);
  setModal(true);
  setAccessibleDescription(Utf8(windowdef::AboutReaderText()));
  new NoticeText(this);
  Form_Load(mainIcon);
}

void Form1::Form_Load(const QIcon& mainIcon) { setWindowIcon(mainIcon); }

void Form1::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  p.drawPixmap(0, 0, notice_);
}

// Esc and Enter close the box, as they close any dialog; the keys go no further, so the Esc that
// closes the box never reaches the calculator (where it means off).
void Form1::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      event->accept();
      accept();
      return;
    default: QDialog::keyPressEvent(event);
  }
}

}  // namespace shell
