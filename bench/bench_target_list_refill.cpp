// Refill of the target list: one collation key per row and one sort, against the sorted insert
// of one row at a time, at 1k to 65 536 rows in the same run. From 16 384 rows on, the refill
// shares its work among the programs' standing threads (counter "threads").

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "bench/one_by_one_refill.h"
#include "framework/list_view.h"
#include "framework/sort_key_order.h"
#include "framework/work_sharing.h"
#include "platform/collation.h"
#include "unfold/window/target_list.h"

namespace {

double SecondsOf(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Per-row time of the refill at 4096 rows, for the growth to the larger lists.
std::map<std::string, double>& PerRowAt4k() {
  static std::map<std::string, double> per_row;
  return per_row;
}

// Counters: us_per_row, quadratic_us_per_row (the one-by-one sorted insert, one pass),
// vs_quadratic (how many times faster; target >= 1000 at 65 536 rows), growth_from_4k (per-row
// time over the one at 4096 rows; target <= 1.2 at 65 536 rows), plain_sort_vs_quadratic (the
// same ratio for std::sort of one 8-byte number per row: no text, no key, only comparisons) and
// plain_sort_growth_from_4k (that sort's own growth).
void BM_RefillSortOnce(benchmark::State& state) {
  const auto rows = static_cast<std::size_t>(state.range(0));
  const auto row_count = static_cast<double>(rows);
  const platform::Collator collator(1033);
  const std::vector<CFolderDisp> records = bench_support::MakeRecords(rows);
  framework::ListView view(bench_support::TargetListTemplate(), "", {});
  CTargetList list(view, collator);
  list.CreateColumns([](int id) { return std::to_string(id); });
  list.Records() = records;
  const CTargetList::FillScope scope{true, "/srv/cad/target"};
  double seconds = 0;
  for (auto _ : state) {
    seconds += SecondsOf([&] { list.Fill(false, scope, {}); });
  }
  const double per_row = seconds / static_cast<double>(state.iterations()) / row_count;

  bench_support::OneByOneRows baseline;
  const double quadratic =
      SecondsOf([&] { bench_support::OneByOneRefill(baseline, collator, records, 0); });
  // Both give the same rows in the same order.
  const std::vector<framework::ListItem>& mine = view.Items();
  bool same = mine.size() == baseline.size();
  for (std::size_t i = 0; same && i < mine.size(); ++i) {
    same = mine[i].data == baseline[i].data;
  }

  // For scale: std::sort of one random 8-byte number per row, with no text to read and no key
  // to make.
  std::vector<std::uint64_t> plain(rows);
  std::uint64_t seed = 88172645463325252ull;
  for (std::uint64_t& value : plain) {
    seed ^= seed << 13;
    seed ^= seed >> 7;
    seed ^= seed << 17;
    value = seed;
  }
  // The best of a few sorts of the same numbers, as one sort takes well under a millisecond.
  double plain_sort = 1e9;
  for (int round = 0; round < 5; ++round) {
    std::vector<std::uint64_t> numbers = plain;
    plain_sort =
        std::min(plain_sort, SecondsOf([&] { std::sort(numbers.begin(), numbers.end()); }));
  }
  state.counters["plain_sort_us_per_row"] = plain_sort / row_count * 1e6;
  state.counters["plain_sort_vs_quadratic"] = quadratic / plain_sort;

  state.counters["us_per_row"] = per_row * 1e6;
  state.counters["quadratic_us_per_row"] = quadratic / row_count * 1e6;
  state.counters["vs_quadratic"] = quadratic / (per_row * row_count);
  state.counters["same_order"] = same ? 1 : 0;
  state.counters["threads"] = static_cast<double>(
      rows >= framework::kSharedSortRows ? framework::WorkSharing::Shared().Threads() : 1);
  const double plain_per_row = plain_sort / row_count;
  if (rows == 4096) {
    PerRowAt4k()["fill"] = per_row;
    PerRowAt4k()["plain"] = plain_per_row;
  }
  if (PerRowAt4k().contains("fill")) {
    state.counters["growth_from_4k"] = per_row / PerRowAt4k()["fill"];
    state.counters["plain_sort_growth_from_4k"] = plain_per_row / PerRowAt4k()["plain"];
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(rows));
}
BENCHMARK(BM_RefillSortOnce)
    ->Arg(1024)
    ->Arg(4096)
    ->Arg(16384)
    ->Arg(65536)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5);

// A header click: the sort by character codes with each row's key made once.
void BM_HeaderSort(benchmark::State& state) {
  const auto rows = static_cast<std::size_t>(state.range(0));
  const platform::Collator collator(1033);
  framework::ListView view(bench_support::TargetListTemplate(), "", {});
  CTargetList list(view, collator);
  list.CreateColumns([](int id) { return std::to_string(id); });
  list.Records() = bench_support::MakeRecords(rows);
  list.Fill(false, {true, "/srv/cad/target"}, {});
  for (auto _ : state) {
    list.ClickColumn(CTargetList::kPathColumn);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(rows));
}
BENCHMARK(BM_HeaderSort)->Arg(65536)->Unit(benchmark::kMillisecond);

}  // namespace
