// Memory per row of the target list: the collected records and the list's rows together, as
// live heap bytes counted by this program's allocation functions, after a refill of 65 536
// rows; against the records and rows of the one-by-one refill, measured in the same run.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "bench/one_by_one_refill.h"
#include "framework/list_view.h"
#include "platform/collation.h"
#include "unfold/window/target_list.h"

namespace {

std::atomic<std::int64_t> g_live_bytes{0};

// Every allocation carries its size in front, so that frees can be counted.
constexpr std::size_t kHeader = alignof(std::max_align_t);

void* Allocate(std::size_t size) {
  void* block = std::malloc(size + kHeader);
  if (block == nullptr) {
    throw std::bad_alloc();
  }
  *static_cast<std::size_t*>(block) = size;
  g_live_bytes += static_cast<std::int64_t>(size);
  return static_cast<char*>(block) + kHeader;
}

void Release(void* pointer) noexcept {
  if (pointer == nullptr) {
    return;
  }
  void* block = static_cast<char*>(pointer) - kHeader;
  g_live_bytes -= static_cast<std::int64_t>(*static_cast<std::size_t*>(block));
  std::free(block);
}

}  // namespace

void* operator new(std::size_t size) {
  return Allocate(size);
}
void* operator new[](std::size_t size) {
  return Allocate(size);
}
void operator delete(void* pointer) noexcept {
  Release(pointer);
}
void operator delete[](void* pointer) noexcept {
  Release(pointer);
}
void operator delete(void* pointer, std::size_t) noexcept {
  Release(pointer);
}
void operator delete[](void* pointer, std::size_t) noexcept {
  Release(pointer);
}

namespace {

constexpr std::size_t kRows = 65536;

// Counters: bytes_per_row (records and rows; target <= 307), records_bytes_per_row,
// rows_bytes_per_row, old_bytes_per_row (the one-by-one refill), vs_old.
void BM_MemoryPerRow(benchmark::State& state) {
  const platform::Collator collator(1033);
  std::int64_t total = 0;
  std::int64_t in_records = 0;
  std::int64_t old_total = 0;
  for (auto _ : state) {
    const std::int64_t start = g_live_bytes.load();
    {
      framework::ListView view(bench_support::TargetListTemplate(), "", {});
      CTargetList list(view, collator);
      list.CreateColumns([](int id) { return std::to_string(id); });
      list.Records() = bench_support::MakeRecords(kRows);
      in_records = g_live_bytes.load() - start;
      list.Fill(false, {true, "/srv/cad/target"}, {});
      total = g_live_bytes.load() - start;
    }
    const std::int64_t old_start = g_live_bytes.load();
    {
      bench_support::OneByOneRows rows;
      const std::vector<CFolderDisp> records = bench_support::MakeRecords(kRows);
      bench_support::OneByOneRefill(rows, collator, records, 0);
      old_total = g_live_bytes.load() - old_start;
    }
  }
  const double rows = static_cast<double>(kRows);
  state.counters["bytes_per_row"] = static_cast<double>(total) / rows;
  state.counters["records_bytes_per_row"] = static_cast<double>(in_records) / rows;
  state.counters["rows_bytes_per_row"] = static_cast<double>(total - in_records) / rows;
  state.counters["old_bytes_per_row"] = static_cast<double>(old_total) / rows;
  state.counters["vs_old"] = static_cast<double>(old_total) / static_cast<double>(total);
}
BENCHMARK(BM_MemoryPerRow)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
