#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {
class FileSystem;
}

// One row of the target list as "No Batch" sees it.
struct NotBatchedRow {
  std::string folder;
  std::string file_name;
  bool checked = false;
};

// The check state of every row after "No Batch": a file with a per-file log counts as
// processed. When the log folder of the last run is known, only that folder is looked at, and a
// row is unchecked when its log is there and otherwise left as it is. Without one, the row's
// own folder is looked at, then the save folder (given only when "Fix save folder" is on), and
// the row is checked exactly when no log was found.
std::vector<bool> NotBatchedChecks(const std::vector<NotBatchedRow>& rows,
                                   const std::optional<std::string>& known_log_folder,
                                   const std::optional<std::string>& save_folder,
                                   platform::FileSystem& file_system);
