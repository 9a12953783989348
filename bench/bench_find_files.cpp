/*
 * Times wildcard search over 10 000 names in one flat folder with eight patterns. One benchmark
 * goes through PosixFileSystem and so reads the directory for real, while the other runs
 * WildcardPattern over the same names held in memory. Both build names by the same formula, in
 * Folder() and in the matcher benchmark, so a change to one must be made in the other.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/posix/posix_file_system.h"
#include "platform/wildcard.h"

namespace {
namespace fs = std::filesystem;

constexpr int kFileCount = 10000;
constexpr const char* kPatterns[] = {"*.igs", "*.iges", "*.stp",    "*.step",
                                     "*.sat", "*.x_t",  "*.sldprt", "*.prt.*"};
// Ten entries to match the i % 10 used in two places below; each extension lands on 1000 of the 10
// 000 files.
constexpr const char* kExtensions[] = {"igs", "IGES",   "stp",   "step", "sat",
                                       "x_t", "SLDPRT", "prt.3", "txt",  "xlsx"};

// A folder of kFileCount empty files with a mix of extensions, removed at exit.
class Folder {
 public:
  Folder() {
    path_ =
        fs::temp_directory_path() /
        ("tf-bench-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    fs::create_directory(path_);
    for (int i = 0; i < kFileCount; ++i) {
      // Opening the stream creates the file, and the temporary closes it at the end of the
      // statement, so no handles pile up.
      std::ofstream(path_ / ("part" + std::to_string(i) + "." + kExtensions[i % 10]));
    }
  }
  ~Folder() {
    std::error_code error;
    fs::remove_all(path_, error);
  }
  std::string Path() const { return path_.string(); }

 private:
  fs::path path_;
};

const Folder& TheFolder() {
  static const Folder kFolder;
  return kFolder;
}

// What a collection of the usual CAD types costs: one listing per pattern.
void BM_FindFilesEightPatterns(benchmark::State& state) {
  const std::string folder = TheFolder().Path();
  platform::PosixFileSystem file_system;
  std::size_t found = 0;
  for (auto _ : state) {
    for (const char* pattern : kPatterns) {
      found += file_system.FindFiles(folder, pattern).size();
    }
  }
  benchmark::DoNotOptimize(found);
  // The 8 is the length of kPatterns and must change with it: 10 000 names x 8 patterns are 80 000
  // items an iteration.
  state.SetItemsProcessed(state.iterations() * kFileCount * 8);
}
BENCHMARK(BM_FindFilesEightPatterns)->Unit(benchmark::kMillisecond);

// The matcher alone on the same names, to tell matching from directory reading.
void BM_MatchEightPatterns(benchmark::State& state) {
  std::vector<std::string> names;
  for (int i = 0; i < kFileCount; ++i) {
    names.push_back("part" + std::to_string(i) + "." + kExtensions[i % 10]);
  }
  std::size_t matched = 0;
  for (auto _ : state) {
    for (const char* pattern : kPatterns) {
      // Made once per pattern, so its construction is timed but spread over 10 000 matches.
      const platform::WildcardPattern matcher(pattern);
      for (const std::string& name : names) {
        matched += matcher.Matches(name) ? 1 : 0;
      }
    }
  }
  benchmark::DoNotOptimize(matched);
  state.SetItemsProcessed(state.iterations() * kFileCount * 8);
}
BENCHMARK(BM_MatchEightPatterns)->Unit(benchmark::kMillisecond);

}  // namespace
