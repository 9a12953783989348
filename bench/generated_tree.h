#pragma once

// A generated target folder for the benchmarks: 20 000 one-byte files in 261 folders (the
// root, 20 folders below it and 12 below each of those), with extensions of every collected
// type, of the user's types and of types nobody collects, and a "Material.txt" here and there.
// Removed when the object goes.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "unfold/engine/extension_list.h"

namespace bench_support {

inline constexpr int kTreeFiles = 20000;
inline constexpr int kTreeFolders = 261;

class GeneratedTree {
 public:
  GeneratedTree() {
    namespace fs = std::filesystem;
    root_ = fs::temp_directory_path() /
            ("tf-bench-tree-" +
             std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::vector<fs::path> folders{root_};
    for (int top = 0; top < 20; ++top) {
      const fs::path top_folder = root_ / ("assembly_" + std::to_string(top));
      folders.push_back(top_folder);
      for (int sub = 0; sub < 12; ++sub) {
        folders.push_back(top_folder / ("revision_" + std::to_string(sub)));
      }
    }
    for (const fs::path& folder : folders) {
      fs::create_directories(folder);
    }
    // 14 of every 20 files are of a collected type.
    static constexpr const char* kExtensions[] = {
        "igs", "IGES",  "stp", "step",    "sat", "x_t", "x_b",  "xmt_txt", "sldprt", "SLDASM",
        "ipt", "prt.3", "par", "xmt_bin", "txt", "doc", "xlsx", "bak",     "prt.x1", "log"};
    for (int n = 0; n < kTreeFiles; ++n) {
      const fs::path& folder = folders[static_cast<std::size_t>(n) % folders.size()];
      std::ofstream(folder / ("bracket_plate_" + std::to_string(n) + "." + kExtensions[n % 20]))
          << 'x';
    }
    for (std::size_t i = 0; i < folders.size(); i += 7) {
      std::ofstream(folders[i] / "Material.txt") << 'x';
    }
  }
  ~GeneratedTree() {
    std::error_code error;
    std::filesystem::remove_all(root_, error);
  }
  GeneratedTree(const GeneratedTree&) = delete;
  GeneratedTree& operator=(const GeneratedTree&) = delete;

  std::string Path() const { return root_.string(); }

 private:
  std::filesystem::path root_;
};

inline const GeneratedTree& TheTree() {
  static const GeneratedTree kTree;
  return kTree;
}

// Every file type on, the user's types "ipt;par;prt.*" and sub-folders: 15 patterns.
inline ExtensionList AllTypesWithSubFolders() {
  FileTypeSwitches all;
  all.iges = all.step = all.acis = all.parasolid = true;
  all.solid_works_part = all.solid_works_assem = all.user_define = all.sub_folder = true;
  all.user_define_ext = "ipt;par;prt.*";
  return *BuildExtensionList(all);
}

}  // namespace bench_support
