#include <fontconfig/fontconfig.h>

#include <QApplication>
#include <QDBusConnection>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "shell/frm_calculator.h"

namespace {

bool HasEnv(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

}  // namespace

int main(int argc, char* argv[]) {
  const bool platformChosen = HasEnv("QT_QPA_PLATFORM");
  if (!platformChosen && !HasEnv("DISPLAY") && !HasEnv("WAYLAND_DISPLAY")) {
    std::fprintf(stderr,
                 "bivor: no display to show the calculator on (DISPLAY is not set).\n"
                 "Start it from a desktop session, or on a virtual display:\n"
                 "    Xvfb :55 -screen 0 1024x768x24 &\n"
                 "    DISPLAY=:55 %s\n",
                 argv[0]);
    return 2;
  }
  // The window keeps itself above the others and cuts its own outline, which X11 offers (also
  // through XWayland on a Wayland desktop).
  if (!platformChosen && HasEnv("DISPLAY")) qputenv("QT_QPA_PLATFORM", "xcb");
  // The window draws with the raster engine only: no OpenGL integration is loaded.
  if (!HasEnv("QT_XCB_GL_INTEGRATION")) qputenv("QT_XCB_GL_INTEGRATION", "none");

  // Reading the font configuration takes several milliseconds and needs no display: a second
  // thread does it while the application connects to the display, and the first text the window
  // measures finds it done.
  std::thread fontConfiguration([] { FcInit(); });
  QApplication app(argc, argv);
  // The window's first button wakes the accessibility bridge, which connects to the session bus
  // and waits for the replies; a thread opens that connection while the controls are built.
  std::thread sessionBus([] { (void)QDBusConnection::sessionBus().isConnected(); });
  fontConfiguration.join();
  QApplication::setApplicationName(QStringLiteral("bivor"));
  shell::frmCalculator window;
  sessionBus.join();
  QApplication::setWindowIcon(window.windowIcon());
  window.show();
  return QApplication::exec();
}
