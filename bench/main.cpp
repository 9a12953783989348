// The benchmarks' main: the heap set up as the programs set it, then Google Benchmark's own.

#include <benchmark/benchmark.h>

#include "platform/heap_reuse.h"

int main(int argc, char** argv) {
  platform::KeepFreedHeapForReuse();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
