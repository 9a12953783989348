// Collection of a generated 20 000-file tree as a refresh makes it (files and material tables),
// against a listing that stats every entry, measured in the same run.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "bench/generated_tree.h"
#include "platform/posix/posix_file_system.h"
#include "unfold/engine/target_collection.h"

namespace {

// The POSIX file system, counting listings and the files whose size and time are read.
class CountingFileSystem final : public platform::FileSystem {
 public:
  bool Exists(const std::string& path) override { return real_.Exists(path); }
  bool IsDirectory(const std::string& path) override { return real_.IsDirectory(path); }
  std::optional<std::uint64_t> Size(const std::string& path) override { return real_.Size(path); }
  std::optional<platform::FileTime> LastWriteTime(const std::string& path) override {
    return real_.LastWriteTime(path);
  }
  bool DeleteFile(const std::string& path) override { return real_.DeleteFile(path); }
  bool CreateEmptyFile(const std::string& path) override { return real_.CreateEmptyFile(path); }
  std::optional<std::string> ReadWholeFile(const std::string& path) override {
    return real_.ReadWholeFile(path);
  }
  bool AppendBytes(const std::string& path, std::string_view bytes) override {
    return real_.AppendBytes(path, bytes);
  }
  std::vector<platform::FileEntry> FindFiles(const std::string& folder,
                                             std::string_view pattern) override {
    // Shares its counter with ListFolder, so a folder listed once through each method counts as
    // two listings.
    ++listings;
    return real_.FindFiles(folder, pattern);
  }
  std::vector<platform::FileEntry> ListFolder(const std::string& folder) override {
    ++listings;
    return real_.ListFolder(folder);
  }
  void FillDetails(const std::string& folder,
                   const std::vector<platform::FileEntry*>& entries) override {
    // Adds the number of entries handed over, not the number of calls: one call with 12 entries
    // adds 12.
    detailed += static_cast<int>(entries.size());
    real_.FillDetails(folder, entries);
  }
  std::optional<platform::LocalTime> FileTimeToLocalTime(platform::FileTime time) override {
    return real_.FileTimeToLocalTime(time);
  }
  std::optional<platform::FileTime> LocalTimeToFileTime(const platform::LocalTime& t) override {
    return real_.LocalTimeToFileTime(t);
  }
  platform::LocalTimeConverter LocalTimeConversion() override {
    return real_.LocalTimeConversion();
  }

  // Both counts run from construction and are not reset by any method, so a per-collection figure
  // needs a new object for each collection.
  int listings = 0;
  int detailed = 0;

 private:
  // Calls that this object makes to its own methods do not pass through the overrides above, so
  // only calls made through the wrapper are counted.
  platform::PosixFileSystem real_;
};

// The baseline: every folder listed with size and time of every entry, as `find -printf
// '%T@ %s'` does (one stat per entry).
std::size_t StatEveryEntry(platform::FileSystem& file_system, const std::string& folder) {
  std::size_t files = 0;
  for (const platform::FileEntry& entry : file_system.FindFiles(folder, "*")) {
    // Without this skip the recursion would enter the same folder or its parent again and never
    // finish.
    if (entry.name == "." || entry.name == "..") {
      continue;
    }
    if (entry.is_directory) {
      // A folder adds only the files found below it; its own entry is not counted.
      files += StatEveryEntry(file_system, folder + "/" + entry.name);
    } else {
      // The sum has no meaning in itself. It uses both fields, so the compiler cannot drop them as
      // unread.
      benchmark::DoNotOptimize(entry.size + entry.last_write);
      ++files;
    }
  }
  return files;
}

double SecondsOf(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The time of `find <root> -printf '%T@ %s\n'` with its output thrown away, process start
// included; nothing when find cannot be run.
std::optional<double> FindPrintfSeconds(const std::string& root) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  std::string program = "find";
  std::string format = "%T@ %s\n";
  std::string printf_option = "-printf";
  std::string folder = root;
  char* arguments[] = {program.data(), folder.data(), printf_option.data(), format.data(), nullptr};
  pid_t child = 0;
  const auto start = std::chrono::steady_clock::now();
  const int failed = posix_spawnp(&child, program.c_str(), &actions, nullptr, arguments, environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  if (failed != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0) {
    return std::nullopt;
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// One refresh's collection: the files of every type and the material tables below the folder.
// Counters: vs_stat_every_entry (time over the baseline's, best of fifteen each, taken in turns,
// target <= 1.0), vs_find_printf (the same over `find -printf '%T@ %s'` on the tree, when find
// is there), listings_per_folder (target 1), records, tables, stats_per_folder.
void BM_CollectTreeAsARefresh(benchmark::State& state) {
  const std::string root = bench_support::TheTree().Path();
  platform::PosixFileSystem file_system;
  CTargetCollectionSettings settings;
  settings.folder = root;
  settings.extensions = bench_support::AllTypesWithSubFolders();
  settings.options = {true, true};
  std::optional<CTargetCollection> found;
  for (auto _ : state) {
    found = CollectTargetFiles(settings, file_system, {});
    benchmark::DoNotOptimize(found);
  }
  double collect = 1e9;
  double baseline = 1e9;
  std::optional<double> find_printf;
  for (int i = 0; i < 15; ++i) {
    collect = std::min(collect, SecondsOf([&] {
                         benchmark::DoNotOptimize(CollectTargetFiles(settings, file_system, {}));
                       }));
    baseline = std::min(
        baseline, SecondsOf([&] { benchmark::DoNotOptimize(StatEveryEntry(file_system, root)); }));
    if (const std::optional<double> find = FindPrintfSeconds(root)) {
      find_printf = std::min(find_printf.value_or(1e9), *find);
    }
  }
  if (find_printf) {
    state.counters["find_printf_ms"] = *find_printf * 1e3;
    state.counters["vs_find_printf"] = collect / *find_printf;
  }
  CountingFileSystem counting;
  const std::optional<CTargetCollection> counted = CollectTargetFiles(settings, counting, {});
  state.counters["vs_stat_every_entry"] = collect / baseline;
  state.counters["collect_ms"] = collect * 1e3;
  state.counters["stat_every_entry_ms"] = baseline * 1e3;
  state.counters["listings_per_folder"] =
      static_cast<double>(counting.listings) / bench_support::kTreeFolders;
  state.counters["stats_per_folder"] =
      static_cast<double>(counting.detailed) / bench_support::kTreeFolders;
  state.counters["records"] = static_cast<double>(counted->files->size());
  state.counters["tables"] = static_cast<double>(counted->tables->size());
  state.SetItemsProcessed(state.iterations() * bench_support::kTreeFiles);
}
BENCHMARK(BM_CollectTreeAsARefresh)->Unit(benchmark::kMillisecond);

// The same baseline under the library's own repetition and statistics, next to the best-of-five
// figure that the refresh benchmark reports.
void BM_StatEveryEntry(benchmark::State& state) {
  const std::string root = bench_support::TheTree().Path();
  platform::PosixFileSystem file_system;
  for (auto _ : state) {
    benchmark::DoNotOptimize(StatEveryEntry(file_system, root));
  }
  state.SetItemsProcessed(state.iterations() * bench_support::kTreeFiles);
}
BENCHMARK(BM_StatEveryEntry)->Unit(benchmark::kMillisecond);

}  // namespace
