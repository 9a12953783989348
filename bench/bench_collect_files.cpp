/*
 * Times a recursive collection of CAD files against a bare recursive listing of the same tree.
 * Both benchmarks share one generated tree, built on the first TheTree() call and deleted when
 * static objects are destroyed. The collection benchmark runs five plain listings of its own after
 * its timed loop, so its ratio does not depend on the other benchmark having run.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/posix/posix_file_system.h"
#include "unfold/engine/extension_list.h"
#include "unfold/engine/target_collector.h"

namespace {
namespace fs = std::filesystem;

constexpr int kTopFolders = 10;
constexpr int kSubFolders = 20;
constexpr int kFilesPerFolder = 100;
constexpr int kFileCount = kTopFolders * kSubFolders * kFilesPerFolder;  // 20 000
// Holds 20 entries to match the n % 20 in Tree(); a longer or shorter list needs that modulus
// changed too. File 13 becomes part13.prt.3, and so does file 33 with its own number.
constexpr const char* kExtensions[] = {
    "igs",    "IGES", "stp", "step",  "sat", "x_t",    "x_b", "xmt_txt", "xmt_bin", "sldprt",
    "SLDASM", "ipt",  "par", "prt.3", "txt", "prt.x1", "doc", "xlsx",    "bak",     "log"};

// A tree of kFileCount one-byte files in kTopFolders x kSubFolders folders with a mix of
// extensions, half of them ones a collection takes; removed at exit.
class Tree {
 public:
  Tree() {
    path_ = fs::temp_directory_path() /
            ("tf-bench-collect-" +
             std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    int n = 0;
    for (int top = 0; top < kTopFolders; ++top) {
      for (int sub = 0; sub < kSubFolders; ++sub) {
        const fs::path folder =
            path_ / ("top" + std::to_string(top)) / ("sub" + std::to_string(sub));
        fs::create_directories(folder);
        // n runs on across folders while i restarts, so names are unique in the whole tree. With
        // 100 files a folder and 20 extensions, a folder holds five files of each extension.
        for (int i = 0; i < kFilesPerFolder; ++i, ++n) {
          std::ofstream(folder / ("part" + std::to_string(n) + "." + kExtensions[n % 20])) << 'x';
        }
      }
    }
  }
  ~Tree() {
    std::error_code error;
    // The error_code overload reports a failed removal without throwing; an exception leaving a
    // destructor would end the program.
    fs::remove_all(path_, error);
  }
  std::string Path() const { return path_.string(); }

 private:
  fs::path path_;
};

const Tree& TheTree() {
  // Built on the first call, not at program start, so merely listing the benchmarks creates no
  // files. Callers fetch the path before their timed loop, which keeps the building out of the
  // measurement.
  static const Tree kTree;
  return kTree;
}

ExtensionList AllTypesWithSubFolders() {
  FileTypeSwitches all;
  all.iges = all.step = all.acis = all.parasolid = true;
  all.solid_works_part = all.solid_works_assem = all.user_define = all.sub_folder = true;
  all.user_define_ext = "ipt;par;prt.*";
  return *BuildExtensionList(all);
}

// What a listing of the tree costs at the least: every folder listed once, nothing matched.
std::size_t PlainRecursiveListing(platform::FileSystem& file_system, const std::string& folder) {
  std::size_t files = 0;
  for (const platform::FileEntry& entry : file_system.FindFiles(folder, "*")) {
    // Recursing into these two would lead back to the same folder or its parent without end.
    if (entry.name == "." || entry.name == "..") {
      continue;
    }
    if (entry.is_directory) {
      files += PlainRecursiveListing(file_system, folder + "/" + entry.name);
    } else {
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

void BM_PlainRecursiveListing(benchmark::State& state) {
  const std::string root = TheTree().Path();
  platform::PosixFileSystem file_system;
  std::size_t files = 0;
  for (auto _ : state) {
    // Assigned, not added up, so the counter shows the files of one pass: 10 x 20 x 100 = 20 000
    // for a complete listing.
    files = PlainRecursiveListing(file_system, root);
    benchmark::DoNotOptimize(files);
  }
  state.counters["files"] = static_cast<double>(files);
  state.SetItemsProcessed(state.iterations() * kFileCount);
}
BENCHMARK(BM_PlainRecursiveListing)->Unit(benchmark::kMillisecond);

// A collection with every file type on and "Search subfolders". The counter "vs_plain" is its
// time divided by the best of five plain listings of the same tree, measured in the same run.
void BM_CollectAllTypesWithSubFolders(benchmark::State& state) {
  const std::string root = TheTree().Path();
  platform::PosixFileSystem file_system;
  CTargetCollector collector(file_system);
  const ExtensionList list = AllTypesWithSubFolders();
  const CollectOptions options{true, true};
  std::size_t records = 0;
  double collect_seconds = 0;
  for (auto _ : state) {
    // A fresh vector for each iteration keeps records from piling up. Its destruction falls
    // outside collect_seconds, though inside the library's own timing.
    std::vector<CFolderDisp> found;
    collect_seconds +=
        SecondsOf([&] { collector.CollectFiles(root, list, options, found, false); });
    records = found.size();
    benchmark::DoNotOptimize(found.data());
  }
  // Larger than any real pass, so the first std::min takes the measured time. The minimum of five
  // drops passes slowed by other load.
  double plain = 1e9;
  for (int i = 0; i < 5; ++i) {
    plain = std::min(plain, SecondsOf([&] {
                       benchmark::DoNotOptimize(PlainRecursiveListing(file_system, root));
                     }));
  }
  state.counters["records"] = static_cast<double>(records);
  // Mean seconds per collection over the best plain listing: 3 s in 10 iterations is 0.3 s, and
  // with a plain listing of 0.1 s the counter reads 3.
  state.counters["vs_plain"] = collect_seconds / static_cast<double>(state.iterations()) / plain;
  state.SetItemsProcessed(state.iterations() * kFileCount);
}
BENCHMARK(BM_CollectAllTypesWithSubFolders)->Unit(benchmark::kMillisecond);

}  // namespace
