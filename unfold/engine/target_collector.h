#pragma once

#include <cstdint>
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
// searched with all entries. Every folder is listed once and each listed name is tested
// against the patterns that can match its extension, so the records come in the order one
// search per pattern would give. Size and time are read only for files a pattern admits, and
// the local time zone once per collection.
class CTargetCollector {
 public:
  // One search: its entries, whether they are whole names, and where its records go.
  struct SearchRequest {
    const ExtensionList& list;
    bool name_mode = false;
    std::vector<CFolderDisp>& records;
  };

  explicit CTargetCollector(platform::FileSystem& file_system) : file_system_(file_system) {}

  // Appends a record for every admitted file below the folder; with name_mode the entries are
  // whole file names instead of extensions. A missing folder adds nothing.
  void CollectFiles(const std::string& folder, const ExtensionList& list,
                    const CollectOptions& options, std::vector<CFolderDisp>& records,
                    bool name_mode);

  // Several searches of one folder in one walk: the first decides which folders are listed;
  // each search gets the records that CollectFiles would give it alone, and a folder is listed
  // once for all of them.
  void CollectTogether(const std::string& folder, const CollectOptions& options,
                       const std::vector<SearchRequest>& searches);

  // Whether a found file is admitted by entry i of the list (the steps after the pattern
  // matched it); exposed for the tests of the rules.
  static bool Admits(const ExtensionList& list, std::size_t entry_index, std::string_view file_name,
                     std::uint64_t size, const CollectOptions& options);

 private:
  struct Search;
  struct Walk;
  struct Listed;
  // Lists the folder once and reads the details of the files some search admits.
  Listed ListForSearches(Walk& walk, const std::string& folder, std::size_t first_search);
  void CollectFolder(Walk& walk, const std::string& folder);
  // Keeps what a companion search takes from a listed folder, in order.
  static void KeepSteps(Walk& walk, std::size_t search, const std::string& folder,
                        const Listed& listed);
  // Gives a companion search the records of a folder the walk listed, recursing as it would.
  void ReplayFolder(Walk& walk, std::size_t search, const std::string& folder);

  platform::FileSystem& file_system_;
};
