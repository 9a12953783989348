#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "unfold/engine/cfolder_disp.h"
#include "unfold/engine/extension_list.h"

namespace platform {
class FileSystem;
}

// The switches that change which found files are admitted.
struct CollectOptions {
  // "Search subfolders": files found through "*" or "*.*" only serve to reach sub-folders.
  bool sub_folder = false;
  // Skip IGES files of length 0.
  bool chk_size_iges = true;
};

// Finds the files below a folder that search entries admit. Each entry is a pattern of the
// folder ("*.igs", or with whole names "Material.txt"); a sub-folder that a pattern matches is
// searched with all entries. Every folder is listed once and the listing is matched against
// each pattern in turn, so the records come in the order one search per pattern would give.
class CTargetCollector {
 public:
  explicit CTargetCollector(platform::FileSystem& file_system) : file_system_(file_system) {}

  // Appends a record for every admitted file below the folder; with name_mode the entries are
  // whole file names instead of extensions. A missing folder adds nothing.
  void CollectFiles(const std::string& folder, const ExtensionList& list,
                    const CollectOptions& options, std::vector<CFolderDisp>& records,
                    bool name_mode);

  // Whether a found file is admitted by entry i of the list (the steps after the pattern
  // matched it); exposed for the tests of the rules.
  static bool Admits(const ExtensionList& list, std::size_t entry_index, std::string_view file_name,
                     std::uint64_t size, const CollectOptions& options);

 private:
  struct Search;
  void CollectFolder(Search& search, const std::string& folder);

  platform::FileSystem& file_system_;
};
