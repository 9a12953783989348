/*
 * Times platform::JoinPath on one fixed folder and file name.
 */
#include <benchmark/benchmark.h>

#include "platform/paths.h"

static void BM_JoinPath(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(platform::JoinPath("/products/target/folder", "Parameter.ini"));
  }
}
BENCHMARK(BM_JoinPath);
