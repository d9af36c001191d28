// Types a fixed calculation into the real main window, offscreen, a given number of times, and
// lets the window handle and paint each key before the next. Run under callgrind twice (with the
// repetitions asked for and with none): the difference is the cost of the keys alone.
//
// Usage: key_cost_driver [repetitions=200] [keys=12+34=56*78=9/3=]
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <cstdlib>

#include "shell/frm_calculator.h"
#include "shell/tape_view.h"

namespace {

// Handles what the last key posted: its repaint, queued keystrokes, the roller's tick.
void Settle(const QTimer& roller) {
  do {
    QCoreApplication::processEvents();
  } while (roller.isActive());
}

}  // namespace

int main(int argc, char* argv[]) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int repetitions = argc > 1 ? std::atoi(argv[1]) : 200;
  const QString keys = QString::fromLatin1(argc > 2 ? argv[2] : "12+34=56*78=9/3=");

  // The roller drops back 100 ms after a feed. Here it drops at once, so that every printing
  // key pays for its own tick and the count does not depend on how fast the run goes.
  shell::WindowServices services;
  services.rollerDropMs = 0;
  shell::frmCalculator window(services);
  window.show();
  const QTimer& roller = window.timer1();
  Settle(roller);
  Settle(roller);

  for (int r = 0; r < repetitions; ++r) {
    for (const QChar c : keys) {
      QTest::keyClick(window.windowHandle(), c.toLatin1());
      Settle(roller);
    }
  }
  std::printf("keys %lld  display \"%s\"  tape lines %zu\n", static_cast<long long>(repetitions) * keys.size(),
              window.calculator().Readout().c_str(), window.tape().LineCount());
  return 0;
}
