/*
 * Holds back the toolkit's log messages while the application connects to the display, and turns a
 * fatal connection failure into a plain hint with exit code 2. The constructor records the program
 * name and installs Hold as the message handler, keeping the earlier handler in g_previous. Hold
 * queues every non-fatal message in g_held under g_mutex. On a fatal message, if an X display is
 * named and does not answer, it prints the hint and ends the process; otherwise Release, also run
 * by the destructor, reinstalls the earlier handler and replays the queue to it in order.
 */
#include "app/display_check.h"

#include <xcb/xcb.h>

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

namespace app {
namespace {

bool HasEnv(const char* name) {
  const char* value = std::getenv(name);
  // A variable that is set but empty counts as absent.
  return value != nullptr && *value != '\0';
}

bool DisplayAnswers() {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  // xcb_connect returns a connection object even when it fails, so the error state is checked and
  // the object is always disconnected.
  const bool answers = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  return answers;
}

// Owns copies of the context strings, so Release can rebuild a QMessageLogContext pointing into
// them.
struct Held {
  QtMsgType type;
  QByteArray file, function, category;
  int line;
  QString text;
};

const char* g_program = "bivor";
QtMessageHandler g_previous = nullptr;
std::mutex g_mutex;
std::vector<Held> g_held;

void Release() {
  // Reinstalled first, so messages logged during the replay go straight to the earlier handler.
  qInstallMessageHandler(g_previous);
  const std::lock_guard<std::mutex> lock(g_mutex);
  for (const Held& m : g_held) {
    const QMessageLogContext context(m.file.constData(), m.line, m.function.constData(), m.category.constData());
    g_previous(m.type, context, m.text);
  }
  g_held.clear();
}

void Hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    // Probes the server only for the xcb platform with DISPLAY set; any other fatal message passes
    // on unchanged.
    if (HasEnv("DISPLAY") && qgetenv("QT_QPA_PLATFORM").startsWith("xcb") && !DisplayAnswers()) {
      const std::string why = std::string("the display ") + std::getenv("DISPLAY") + " cannot be reached";
      PrintDisplayHint(why.c_str(), g_program);
      // the threads started before the application still run: nothing is torn down
      std::_Exit(2);
    }
    // Held messages are replayed before the fatal one, so they keep their order.
    Release();
    g_previous(type, context, text);
    return;
  }
  const std::lock_guard<std::mutex> lock(g_mutex);  // the threads started before may report too
  g_held.push_back(
      {type, QByteArray(context.file), QByteArray(context.function), QByteArray(context.category), context.line, text});
}

}  // namespace

void PrintDisplayHint(const char* why, const char* program) {
  std::fprintf(stderr,
               "bivor: %s, so the calculator cannot be shown.\n"
               "Start it from a desktop session, or on a virtual display:\n"
               "    Xvfb :55 -screen 0 1024x768x24 &\n"
               "    DISPLAY=:55 %s\n",
               why, program);
}

bool NoDisplayNamed() { return !HasEnv("QT_QPA_PLATFORM") && !HasEnv("DISPLAY") && !HasEnv("WAYLAND_DISPLAY"); }

DisplayConnection::DisplayConnection(const char* program) {
  g_program = program;
  // The handler is swapped before QApplication is built, so its connection messages land here.
  g_previous = qInstallMessageHandler(&Hold);
}

DisplayConnection::~DisplayConnection() { Release(); }

}  // namespace app
