// Printing cost and memory of long tapes: the cost of one line must not grow with the tape.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "platform/calc_value.h"
#include "platform/separators.h"
#include "tape/tape.h"

namespace {

void BM_PrintTapeLines(benchmark::State& state) {
  const auto lines = static_cast<std::int64_t>(state.range(0));
  double capacity = 0;
  double size = 0;
  for (auto _ : state) {
    tape::Tape tape(platform::Separators{",", "."});
    for (std::int64_t i = 0; i < lines; ++i) {
      // Amounts of varying width, grouped from 1.000 upwards.
      tape.PrintTapeLine(platform::CalcValue::Number(static_cast<double>(i) * 12.75), "+");
    }
    benchmark::DoNotOptimize(tape.Text().data());
    capacity = static_cast<double>(tape.Text().capacity());
    size = static_cast<double>(tape.Text().size());
  }
  const auto n = static_cast<double>(lines);
  state.SetItemsProcessed(state.iterations() * lines);
  state.counters["ns_per_line"] = benchmark::Counter(
      n * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["text_bytes_per_line"] = size / n;
  state.counters["capacity_bytes_per_line"] = capacity / n;
  state.counters["capacity_MiB"] = capacity / (1024.0 * 1024.0);
}
BENCHMARK(BM_PrintTapeLines)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
