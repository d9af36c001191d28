#include <QApplication>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/display_check.h"
#include "shell/frm_calculator.h"
#include "shell/speed/startup_warmup.h"
#include "window/command_line.h"

namespace {

bool HasEnv(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// The options QApplication reads from the command line itself.
constexpr std::array<windowdef::ToolkitOption, 18> kQtOptions{{
    {"platform", true},
    {"platformpluginpath", true},
    {"platformtheme", true},
    {"plugin", true},
    {"qwindowgeometry", true},
    {"qwindowicon", true},
    {"qwindowtitle", true},
    {"session", true},
    {"display", true},
    {"geometry", true},
    {"style", true},
    {"stylesheet", true},
    {"qmljsdebugger", true},
    {"reverse", false},
    {"widgetcount", false},
    {"nograb", false},
    {"dograb", false},
    {"sync", false},
}};

}  // namespace

int main(int argc, char* argv[]) {
  const std::vector<std::string> args(argv + std::min(argc, 1), argv + argc);
  const windowdef::CommandLineAnswer asked = windowdef::ReadCommandLine(args, windowdef::Host::Linux, kQtOptions);
  if (!asked.run) {
    std::fputs(asked.out.c_str(), stdout);
    std::fputs(asked.error.c_str(), stderr);
    return asked.exitCode;
  }
  if (app::NoDisplayNamed()) {
    app::PrintDisplayHint("DISPLAY is not set", argv[0]);
    return 2;
  }
  // The window keeps itself above the others and cuts its own outline, which X11 offers (also
  // through XWayland on a Wayland desktop).
  if (!HasEnv("QT_QPA_PLATFORM") && HasEnv("DISPLAY")) qputenv("QT_QPA_PLATFORM", "xcb");
  // The window draws with the raster engine only: no OpenGL integration is loaded.
  if (!HasEnv("QT_XCB_GL_INTEGRATION")) qputenv("QT_XCB_GL_INTEGRATION", "none");

  shell::speed::StartupWarmup warmup;
  std::optional<app::DisplayConnection> connecting(argv[0]);
  QApplication app(argc, argv);
  connecting.reset();
  warmup.Join();
  QApplication::setApplicationName(QStringLiteral("bivor"));
  shell::frmCalculator window;
  QApplication::setWindowIcon(window.windowIcon());
  window.show();
  shell::speed::StartupWarmup::PrepareFirstPaint(window);
  return QApplication::exec();
}
