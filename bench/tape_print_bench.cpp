// Printing cost and memory of long tapes: the cost of one line must not grow with the tape.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>

#include <cstring>

#include <cstdint>

#include "numbers/calc_value.h"
#include "numbers/separators.h"
#include "tape/tape.h"

namespace {

// Minor page faults of the process so far: the kernel handing out fresh memory pages.
long MinorFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

void BM_PrintTapeLines(benchmark::State& state) {
  const auto lines = static_cast<std::int64_t>(state.range(0));
  double capacity = 0;
  double size = 0;
  const long faultsBefore = MinorFaults();
  for (auto _ : state) {
    tape::Tape tape(numbers::Separators{",", "."});
    for (std::int64_t i = 0; i < lines; ++i) {
      // The same mix of amounts (0,00 to 12.737,25) at every tape length, so that only the
      // length of the tape differs between the runs.
      tape.PrintTapeLine(numbers::CalcValue::Number(static_cast<double>(i % 1000) * 12.75), "+");
    }
    benchmark::DoNotOptimize(tape.Text().data());
    capacity = static_cast<double>(tape.Text().capacity());
    size = static_cast<double>(tape.Text().size());
  }
  const auto faults = static_cast<double>(MinorFaults() - faultsBefore);
  const auto n = static_cast<double>(lines);
  state.SetItemsProcessed(state.iterations() * lines);
  state.counters["time_per_line"] =
      benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["text_bytes_per_line"] = size / n;
  state.counters["capacity_bytes_per_line"] = capacity / n;
  state.counters["capacity_MiB"] = capacity / (1024.0 * 1024.0);
  // Growing a large text takes fresh pages from the kernel on every new tape; small tapes reuse
  // memory the allocator kept. This counter shows how much of the cost is that.
  state.counters["page_faults_per_1000_lines"] = faults * 1000.0 / (n * static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PrintTapeLines)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace

// By default the allocator keeps the memory it is given back, as a program that has already
// printed one long tape does, so that every length is measured on warm memory and the figures
// show the tape's own cost per line. "--cold" leaves the allocator as it is: every long tape then
// takes fresh pages from the kernel, whose first-touch faults dominate on some machines.
int main(int argc, char** argv) {
  bool cold = false;
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--cold") == 0) {
      cold = true;
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  if (!cold) {
    mallopt(M_MMAP_THRESHOLD, 256 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::AddCustomContext("allocator", cold ? "cold (fresh pages per tape)" : "warm");
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
