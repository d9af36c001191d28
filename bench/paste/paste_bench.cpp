// Prints how long a paste takes to answer a huge clipboard: the reading alone (ReadPaste), and
// the whole Ctrl+V route through the controller and the Qt clipboard port (offscreen, so the
// clipboard is the program's own and no other program has to hand the text over). Each figure
// is the best of three runs. Run it on demand:
//   build/bench/paste_bench [megabytes...]     (1 and 50 when none are given)
#include <QClipboard>
#include <QGuiApplication>
#include <QString>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/qt/qt_ports.h"
#include "window/controller.h"
#include "window/paste.h"

namespace {

class NoKeys final : public windowdef::KeyQueue {
 public:
  void Post(char16_t /*unit*/) override {}
};

double BestMilliseconds(const std::function<void()>& run) {
  double best = 1e300;
  for (int k = 0; k < 3; ++k) {
    const auto start = std::chrono::steady_clock::now();
    run();
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    best = std::min(best, took.count());
  }
  return best;
}

std::string Repeated(const std::string& piece, std::size_t bytes) {
  std::string text;
  text.reserve(bytes + piece.size());
  while (text.size() < bytes) text += piece;
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int qtArgc = 1;
  QGuiApplication app(qtArgc, argv);
  std::vector<std::size_t> sizes;
  for (int k = 1; k < argc; ++k) sizes.push_back(static_cast<std::size_t>(std::atof(argv[k]) * (1 << 20)));
  if (sizes.empty()) sizes = {std::size_t{1} << 20, std::size_t{50} << 20};

  const numbers::Separators seps{",", "."};  // pt_BR
  NoKeys keys;
  platform::QtClipboard port;
  windowdef::ControllerPorts ports;
  ports.clipboard = &port;
  windowdef::Controller controller(seps, keys, ports);
  controller.Form_Load();

  struct Kind {
    const char* name;
    std::string first, piece;
  };
  // the last one is read to its end: a number and blanks, where only the blanks' end tells
  // that nothing else follows
  const Kind kinds[] = {{"digits", "", "7"}, {"text", "", "lorem ipsum "}, {"numbers", "", "1 "}, {"blanks", "5", " "}};
  std::printf("%-8s %8s %14s %16s  %s\n", "text", "MB", "ReadPaste ms", "Ctrl+V path ms", "refusal (-1: none)");
  for (const std::size_t bytes : sizes) {
    for (const Kind& kind : kinds) {
      const std::string text = kind.first + Repeated(kind.piece, bytes);
      int refusal = -1;
      const double read = BestMilliseconds([&] {
        const auto r = windowdef::ReadPaste(text, seps);
        if (const auto* why = std::get_if<windowdef::PasteRefusal>(&r)) refusal = static_cast<int>(*why);
      });
      QGuiApplication::clipboard()->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
      const double paste = BestMilliseconds([&] { controller.RunAction(windowdef::ShortcutAction::Paste); });
      std::printf("%-8s %8.1f %14.3f %16.3f  %d\n", kind.name, static_cast<double>(bytes) / (1 << 20), read, paste,
                  refusal);
    }
  }
  return 0;
}
