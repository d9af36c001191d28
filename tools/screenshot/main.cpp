// Draws the calculator after a short calculation into a PNG whose cut-out pixels are
// transparent: bivor_screenshot OUTPUT.png. Under QT_SCALE_FACTOR it draws the window as a screen
// of that many device pixels a pixel shows it, cut to the outline the window system gets there.
#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QImage>
#include <QKeyEvent>
#include <QTimer>
#include <QWindow>
#include <cstdio>

#include "shell/frm_calculator.h"
#include "shell/pictures.h"

namespace {

void Settle(int milliseconds = 0) {
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
  QCoreApplication::sendPostedEvents();
}

// Types through the window's own key path, as the keyboard does.
void Type(QWidget& window, const QString& keys) {
  for (const QChar c : keys) {
    QWidget* target = window.focusWidget() ? window.focusWidget() : &window;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(target, &press);
    Settle();
  }
}

void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  // offscreen windows are not shaped; the cut-out is made here from the window's outline
  if (message.contains(QLatin1String("window masks"))) return;
  qt_message_output(type, context, message);
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fputs("usage: bivor_screenshot OUTPUT.png\n", stderr);
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(QuietHandler);
  QApplication app(argc, argv);

  shell::WindowServices services;
  services.separators = numbers::Separators{",", "."};  // the window's own language
  shell::frmCalculator window(services);
  window.show();
  Settle(50);
  Type(window, QStringLiteral("1250+375=2*"));
  Settle(300);  // the roller drops back after its timer

  QImage shot = window.grab().toImage().convertToFormat(QImage::Format_ARGB32);
  // in device pixels, as the shot is
  const QRegion outline = shell::SkinOutlineAt(window.windowHandle()->devicePixelRatio());
  for (int y = 0; y < shot.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(shot.scanLine(y));
    for (int x = 0; x < shot.width(); ++x) {
      if (!outline.contains(QPoint(x, y))) row[x] = qRgba(0, 0, 0, 0);
    }
  }
  if (!shot.save(QString::fromLocal8Bit(argv[1]))) {
    std::fprintf(stderr, "bivor_screenshot: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
