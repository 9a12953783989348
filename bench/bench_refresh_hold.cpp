// How long a background refresh holds the window's thread: the collection, the keys and the
// sort happen on the worker, and the window's thread only swaps in the finished rows (the step
// background_refresh hands to it). Against the refill one row at a time on the window's thread,
// measured in the same run, for a refresh of a 20 000-file tree and of 65 536 rows.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "bench/generated_tree.h"
#include "bench/one_by_one_refill.h"
#include "framework/list_view.h"
#include "platform/collation.h"
#include "platform/posix/posix_file_system.h"
#include "unfold/engine/target_collection.h"
#include "unfold/engine/target_filter.h"
#include "unfold/window/target_list.h"

namespace {

double SecondsOf(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The records of one refresh: the generated tree collected (0), or n made-up records.
std::vector<CFolderDisp> RefreshRecords(std::int64_t rows) {
  if (rows != 0) {
    return bench_support::MakeRecords(static_cast<std::size_t>(rows));
  }
  platform::PosixFileSystem file_system;
  CTargetCollectionSettings settings;
  settings.folder = bench_support::TheTree().Path();
  settings.extensions = bench_support::AllTypesWithSubFolders();
  settings.options = {true, true};
  return *CollectTargetFiles(settings, file_system, {})->files;
}

// Counters: hold_ms (the longest the window's thread is held: the swap; target <= 50),
// worker_ms (keys and sort on the worker), old_hold_ms (the refill one row at a time on the
// window's thread), vs_old (old hold over the new one), rows.
void BM_RefreshHoldsTheWindow(benchmark::State& state) {
  const platform::Collator collator(1033);
  const std::vector<CFolderDisp> records = RefreshRecords(state.range(0));
  framework::ListView view(bench_support::TargetListTemplate(), "", {});
  CTargetList list(view, collator);
  list.CreateColumns([](int id) { return std::to_string(id); });
  const CTargetList::FillScope scope{true, "/srv/cad/target"};
  const CTargetList::StartsOn starts_on = [](const std::string& name) {
    return MatchesTargetFilter(name, TargetMode::kExclude, "OLD;TEMP");
  };
  list.Records() = records;
  list.Fill(false, scope, starts_on);

  double longest_hold = 0;
  double worker = 0;
  for (auto _ : state) {
    // On the worker: the collection is at hand; keys, sort, start states and the rows on show
    // matched.
    CTargetList::Refreshed refreshed;
    worker += SecondsOf([&] {
      refreshed.files = records;
      refreshed.rows = CTargetList::PrepareRows(*refreshed.files, scope, list.SortColumn(),
                                                list.FillDirection(), collator);
      CTargetList::DecideStartsOn(*refreshed.rows, *refreshed.files, starts_on);
      CTargetList::MatchShownRows(*refreshed.rows, *refreshed.files, list.RecordsOnShow());
    });
    // On the window's thread: the swap, keeping the user's check marks.
    const double hold = SecondsOf([&] { list.SwapIn(refreshed, true, scope, starts_on, true); });
    longest_hold = std::max(longest_hold, hold);
  }
  bench_support::OneByOneRows old_rows;
  const double old_hold =
      SecondsOf([&] { bench_support::OneByOneRefill(old_rows, collator, records, 0); });
  state.counters["hold_ms"] = longest_hold * 1e3;
  state.counters["worker_ms"] = worker / static_cast<double>(state.iterations()) * 1e3;
  state.counters["old_hold_ms"] = old_hold * 1e3;
  state.counters["vs_old"] = old_hold / longest_hold;
  state.counters["rows"] = static_cast<double>(view.ItemCount());
}
// 0: the 20 000-file tree as collected; 65536: that many rows.
BENCHMARK(BM_RefreshHoldsTheWindow)->Arg(0)->Arg(65536)->Unit(benchmark::kMillisecond);

}  // namespace
