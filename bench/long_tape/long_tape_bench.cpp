// Long tapes through the real main window, offscreen: what a printed line costs when the tape
// holds a thousand lines and when it holds a hundred thousand, what the scroll buttons, the cut
// and the export cost at a hundred thousand, how much memory a line takes, and printing past the
// paper height a widget could hold (16,777,215 pixels, about 1.4 million lines).
//
// Every line is printed by typing Backspace (all clear: one line "0,00 c") into the window, which
// handles and paints each key before the next, the roller's tick included. Only the benchmark
// past the widget limit fills the first 1.5 million lines straight into the tape (typing them
// would take minutes); the window then takes them in and prints on through the keyboard.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/qt/qt_ports.h"
#include "shell/frm_calculator.h"
#include "shell/tape_view.h"

namespace {

// Writes the export for real and opens no editor.
class NoEditorFiles final : public platform::FilePort {
 public:
  bool WriteFileAtomically(const std::string& path, const std::string& bytes) override {
    written = path;
    return files_.WriteFileAtomically(path, bytes);
  }
  platform::WriteError SaveFileAtomically(const std::string& path, const std::string& bytes) override {
    written = path;
    return files_.SaveFileAtomically(path, bytes);
  }
  bool OpenInEditor(const std::string&, std::function<void(bool)>) override { return true; }
  std::string written;

 private:
  platform::QtFiles files_;
};

struct Rig {
  NoEditorFiles files;
  std::unique_ptr<shell::frmCalculator> window;
  const QTimer* roller = nullptr;
  // heap in use and resident memory when the tape held 1,000 and 100,000 lines
  std::size_t heapAt1000 = 0, heapAt100000 = 0;
  std::size_t rssAt1000 = 0, rssAt100000 = 0;

  Rig() {
    shell::WindowServices services;
    services.files = &files;
    services.separators = numbers::Separators{",", "."};
    // Every printing key pays for its own roller drop, however fast the keys come.
    services.rollerDropMs = 0;
    window = std::make_unique<shell::frmCalculator>(services);
    window->show();
    roller = &window->timer1();
    Settle();
  }

  void Settle() const {
    do {
      QCoreApplication::processEvents();
    } while (roller->isActive());
  }

  std::size_t Lines() const { return window->tape().LineCount(); }

  void PrintLine() const {
    QTest::keyClick(window->windowHandle(), Qt::Key_Backspace);
    Settle();
  }

  void Click(windowdef::ControlId control) const {
    QTest::mouseClick(window->control(control), Qt::LeftButton);
    Settle();
  }

  void GrowTo(std::size_t lines) {
    while (Lines() < lines) {
      PrintLine();
      if (Lines() == 1000) {
        heapAt1000 = HeapInUse();
        rssAt1000 = Resident();
      }
      if (Lines() == 100000) {
        heapAt100000 = HeapInUse();
        rssAt100000 = Resident();
      }
    }
  }

  // Large blocks (the tape text, the line index) are mapped on their own: count them too.
  static std::size_t HeapInUse() {
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
  }

  static std::size_t Resident() {
    std::size_t kib = 0;
    if (std::FILE* f = std::fopen("/proc/self/status", "r")) {
      char line[256];
      while (std::fgets(line, sizeof line, f)) {
        if (std::sscanf(line, "VmRSS: %zu kB", &kib) == 1) break;
      }
      std::fclose(f);
    }
    return kib * 1024;
  }
};

// The rig outlives every benchmark but not the application: its window goes before QApplication.
std::unique_ptr<Rig>& RigSlot() {
  static std::unique_ptr<Rig> rig;
  return rig;
}

Rig& TheRig() {
  if (!RigSlot()) RigSlot() = std::make_unique<Rig>();
  return *RigSlot();
}

void BM_PrintLine(benchmark::State& state) {
  Rig& rig = TheRig();
  const auto at = static_cast<std::size_t>(state.range(0));
  // The lengths run in rising order, each repetition printing on from where the last stopped.
  rig.GrowTo(at);
  for (auto _ : state) rig.PrintLine();
  state.counters["tape_lines"] = static_cast<double>(rig.Lines());
  if (rig.heapAt100000 != 0) {
    const auto perLine = [](std::size_t at1000, std::size_t at100000) {
      return (static_cast<double>(at100000) - static_cast<double>(at1000)) / (100000 - 1000);
    };
    state.counters["heap_bytes_per_line"] = perLine(rig.heapAt1000, rig.heapAt100000);
    state.counters["rss_bytes_per_line"] = perLine(rig.rssAt1000, rig.rssAt100000);
  }
}
BENCHMARK(BM_PrintLine)->Arg(1000)->Arg(100000)->Iterations(2000)->Repetitions(3)->Unit(benchmark::kMicrosecond);

void BM_ScrollBack(benchmark::State& state) {
  Rig& rig = TheRig();
  rig.GrowTo(100000);
  for (auto _ : state) rig.Click(windowdef::ControlId::cmdvolta);
  state.counters["tape_lines"] = static_cast<double>(rig.Lines());
}
BENCHMARK(BM_ScrollBack)->Iterations(200)->Unit(benchmark::kMicrosecond);

void BM_ScrollForward(benchmark::State& state) {
  Rig& rig = TheRig();
  rig.GrowTo(100000);
  for (auto _ : state) rig.Click(windowdef::ControlId::cmdavanca);
  state.counters["tape_lines"] = static_cast<double>(rig.Lines());
}
BENCHMARK(BM_ScrollForward)->Iterations(200)->Unit(benchmark::kMicrosecond);

void BM_Export(benchmark::State& state) {
  Rig& rig = TheRig();
  rig.GrowTo(100000);
  for (auto _ : state) rig.Click(windowdef::ControlId::cmdnote);
  const std::string expected = rig.window->tape().ExportBytes();
  QFile file(QString::fromStdString(rig.files.written));
  if (!file.open(QIODevice::ReadOnly) || file.readAll().toStdString() != expected) {
    state.SkipWithError("the exported file is not the tape");
    return;
  }
  state.counters["tape_lines"] = static_cast<double>(rig.Lines());
  state.counters["bytes"] = static_cast<double>(expected.size());
}
BENCHMARK(BM_Export)->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_Cut(benchmark::State& state) {
  Rig& rig = TheRig();
  for (auto _ : state) {
    state.PauseTiming();
    // Back to 100,000 lines straight into the tape; the window takes them in with one key.
    tape::Tape& tape = rig.window->tape();
    while (tape.LineCount() < 100000 - 1) tape.PrintTapeLine(numbers::CalcValue::Whole(0), "c");
    rig.PrintLine();
    state.counters["tape_lines"] = static_cast<double>(rig.Lines());
    state.ResumeTiming();
    rig.Click(windowdef::ControlId::cmdcut);
  }
}
BENCHMARK(BM_Cut)->Iterations(5)->Unit(benchmark::kMicrosecond);

// Past the widget limit: the paper reaches more than 16,777,215 pixels above the window; the view
// stays the size of the window, printing and scrolling go on, and the export holds every line.
void BM_PrintLinePastWidgetLimit(benchmark::State& state) {
  Rig& rig = TheRig();
  tape::Tape& tape = rig.window->tape();
  const auto target = static_cast<std::size_t>(state.range(0));
  while (tape.LineCount() < target) tape.PrintTapeLine(numbers::CalcValue::Whole(0), "c");
  rig.PrintLine();
  for (auto _ : state) rig.PrintLine();
  const shell::TapeView* view = rig.window->text1();
  const std::string& text = tape.Text();
  const bool lastShown = view->line(view->lineCount() - 1).toStdString() == text.substr(text.size() - 20);
  rig.Click(windowdef::ControlId::cmdvolta);
  rig.Click(windowdef::ControlId::cmdavanca);
  rig.Click(windowdef::ControlId::cmdnote);
  QFile file(QString::fromStdString(rig.files.written));
  const bool exported =
      file.open(QIODevice::ReadOnly) && static_cast<std::size_t>(file.size()) == tape.ExportBytes().size();
  if (!lastShown || !exported || view->height() > rig.window->height()) {
    state.SkipWithError("the view or the export lost the tape");
    return;
  }
  state.counters["tape_lines"] = static_cast<double>(tape.LineCount());
  state.counters["paper_top_px"] = static_cast<double>(view->paperTop());
  state.counters["view_height_px"] = view->height();
  state.counters["export_bytes"] = static_cast<double>(file.size());
}
BENCHMARK(BM_PrintLinePastWidgetLimit)->Arg(1500000)->Iterations(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  RigSlot().reset();
  return 0;
}
