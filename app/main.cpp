#include <fontconfig/fontconfig.h>
#include <sys/mman.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QBackingStore>
#include <QFontMetrics>
#include <QImage>
#include <QSet>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "shell/frm_calculator.h"
#include "shell/pictures.h"

namespace {

bool HasEnv(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

/// Loads the font of every control once, so that the first paint finds them loaded.
void LoadControlFonts(const QWidget& window) {
  QSet<QString> loaded;
  for (const QWidget* control : window.findChildren<QWidget*>()) {
    const QFont font = control->font();
    if (loaded.contains(font.key())) continue;
    loaded.insert(font.key());
    (void)QFontMetrics(font).ascent();
  }
}

/// Sizes the window's backing store and has the system put memory behind all of its pixels at
/// once, where the first paint would otherwise fault them in page by page.
void PrepareBackingStore(QWidget& window) {
  QBackingStore* store = window.backingStore();
  if (store == nullptr) return;
  // The first paint sizes the store to the window in the same way; it then finds it sized.
  store->resize(window.size());
  const auto* image = dynamic_cast<const QImage*>(store->paintDevice());
  if (image == nullptr || image->isNull()) return;
#ifdef MADV_POPULATE_WRITE
  const auto first = reinterpret_cast<std::uintptr_t>(image->constBits());
  const auto begin = first & ~std::uintptr_t{4095};
  const auto end = first + static_cast<std::uintptr_t>(image->sizeInBytes());
  // an older kernel refuses the advice, which changes nothing
  (void)madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
#endif
}

/// Holds what the toolkit reports while it connects to the display. Where the display cannot be
/// reached the toolkit gives up with a fatal message about its platform plugin, after which it
/// aborts: instead the program says what is wrong in plain words and ends as when no display is
/// set. Costs nothing while the display answers (the check runs only on a fatal message).
class DisplayConnection {
 public:
  explicit DisplayConnection(const char* program) {
    program_ = program;
    previous_ = qInstallMessageHandler(&DisplayConnection::Hold);
  }
  /// Gives the messages back to the handler from before, with what was held meanwhile.
  ~DisplayConnection() { Release(); }
  DisplayConnection(const DisplayConnection&) = delete;
  DisplayConnection& operator=(const DisplayConnection&) = delete;

 private:
  struct Held {
    QtMsgType type;
    QByteArray file, function, category;
    int line;
    QString text;
  };

  static bool DisplayAnswers() {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answers;
  }

  static void Release() {
    qInstallMessageHandler(previous_);
    const std::lock_guard<std::mutex> lock(mutex_);
    for (const Held& m : held_) {
      const QMessageLogContext context(m.file.constData(), m.line, m.function.constData(), m.category.constData());
      previous_(m.type, context, m.text);
    }
    held_.clear();
  }

  static void Hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
      if (HasEnv("DISPLAY") && qgetenv("QT_QPA_PLATFORM").startsWith("xcb") && !DisplayAnswers()) {
        std::fprintf(stderr,
                     "bivor: the display %s cannot be reached, so the calculator cannot be shown there.\n"
                     "Check that its X server runs and lets this user in, or start the calculator on a\n"
                     "virtual display:\n"
                     "    Xvfb :55 -screen 0 1024x768x24 &\n"
                     "    DISPLAY=:55 %s\n",
                     std::getenv("DISPLAY"), program_);
        // the threads started before the application still run: nothing is torn down
        std::_Exit(2);
      }
      Release();
      previous_(type, context, text);
      return;
    }
    const std::lock_guard<std::mutex> lock(mutex_);  // the threads started before may report too
    held_.push_back({type, QByteArray(context.file), QByteArray(context.function), QByteArray(context.category),
                     context.line, text});
  }

  static inline const char* program_ = "bivor";
  static inline QtMessageHandler previous_ = nullptr;
  static inline std::mutex mutex_;
  static inline std::vector<Held> held_;
};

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
  // The outline is cut from the skin's pixels, which come in from the program file page by
  // page as they are first read: a third thread reads them while the application starts.
  std::thread outline([] { (void)shell::SkinOutline(); });
  std::optional<DisplayConnection> connecting(argv[0]);
  QApplication app(argc, argv);
  connecting.reset();
  fontConfiguration.join();
  outline.join();
  QApplication::setApplicationName(QStringLiteral("bivor"));
  shell::frmCalculator window;
  QApplication::setWindowIcon(window.windowIcon());
  window.show();
  // The window manager takes a few milliseconds to frame and map the window before the first
  // paint can start; the fonts and the pixels that paint needs are made ready meanwhile.
  PrepareBackingStore(window);
  LoadControlFonts(window);
  return QApplication::exec();
}
