// Keys per second through the keyboard routing for a long typed calculation, with the queued
// keystrokes handled after each key as the window handles them.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "engine/calculator.h"
#include "platform/ports.h"
#include "numbers/separators.h"
#include "tape/tape.h"

namespace {

class QueueingPorts : public platform::EnginePorts {
 public:
  void SetFocus(const platform::ControlRef& control) override { focused = control.index; }
  void QueueKey(platform::QueuedKey key) override { pending.push_back(platform::TypedUnit(key)); }
  std::deque<char16_t> pending;
  std::int16_t focused = -1;
};

// Chained operations, decimals, percent, a full display, a division by zero, a result over the
// limit and an all clear (backspace) at the end, so every round starts from the same state.
constexpr std::u16string_view kCalculation =
    u"1234.56+789.01*3-45/7=250*12%=9876543210+1.5-0.25*4/2=\r"
    u"99999*999999=8/0=4=12345678901+3,5-x 7=\b";

void TypeCalculation(benchmark::State& state, bool printerOn) {
  tape::Tape tape(numbers::Separators{",", "."});
  if (!printerOn) tape.Label4_Click(5);
  QueueingPorts ports;
  engine::Calculator calc(tape, ports);
  calc.Form_Load();
  std::int64_t keys = 0;
  for (auto _ : state) {
    for (char16_t typed : kCalculation) {
      char16_t code = typed;
      calc.Form_KeyPress(code);
      ++keys;
      while (!ports.pending.empty()) {
        char16_t queued = ports.pending.front();
        ports.pending.pop_front();
        calc.Form_KeyPress(queued);
        ++keys;
      }
      benchmark::DoNotOptimize(code);
    }
    if (tape.Text().size() > (1U << 20)) {
      state.PauseTiming();
      tape.cmdcut_Click();
      state.ResumeTiming();
    }
  }
  benchmark::DoNotOptimize(calc.Readout().data());
  state.counters["keys_per_second"] = benchmark::Counter(static_cast<double>(keys), benchmark::Counter::kIsRate);
}

void BM_TypedCalculationPrinterOn(benchmark::State& state) { TypeCalculation(state, true); }
void BM_TypedCalculationPrinterOff(benchmark::State& state) { TypeCalculation(state, false); }

BENCHMARK(BM_TypedCalculationPrinterOn);
BENCHMARK(BM_TypedCalculationPrinterOff);

}  // namespace

BENCHMARK_MAIN();
