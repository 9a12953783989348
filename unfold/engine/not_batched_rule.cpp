/*
 * Works out new check marks for the target list from the per-file logs on disk. The rows
 * themselves are not changed; the result has one state per row in the same order, so the caller
 * can match them by index.
 */
#include "unfold/engine/not_batched_rule.h"

#include "platform/file_system.h"
#include "unfold/engine/processing_log_names.h"

namespace {

// An empty folder text names no folder; joining it would look in the working folder.
bool HasLogIn(const std::string& folder, const std::string& file_name,
              platform::FileSystem& file_system) {
  return !folder.empty() && file_system.Exists(PerFileLogPath(folder, file_name));
}

}  // namespace

std::vector<bool> NotBatchedChecks(const std::vector<NotBatchedRow>& rows,
                                   const std::optional<std::string>& known_log_folder,
                                   const std::optional<std::string>& save_folder,
                                   platform::FileSystem& file_system) {
  std::vector<bool> checks;
  checks.reserve(rows.size());
  for (const NotBatchedRow& row : rows) {
    if (known_log_folder) {
      // An unchecked row stays unchecked and costs no file lookup. If the known folder is an empty
      // text, no log is found and the row keeps its state.
      checks.push_back(row.checked && !HasLogIn(*known_log_folder, row.file_name, file_system));
      continue;
    }
    // row.checked is not read on this path, so a row that was unchecked becomes checked when no
    // log is found.
    bool found = HasLogIn(row.folder, row.file_name, file_system);
    if (!found && save_folder) {
      found = HasLogIn(*save_folder, row.file_name, file_system);
    }
    checks.push_back(!found);
  }
  return checks;
}
