#pragma once

#include <string>

namespace cadsim {

// The job settings of an unfold batch as the add-in was handed them.
struct UnfoldJob {
  std::string work_folder;
  std::string save_folder;  // empty: beside the source
  bool delete_originals = false;
  bool keep_log = false;    // append to the logs instead of overwriting them
  bool add_suffix = false;  // on success the output name gets the suffix
  std::string suffix;
  bool define_attributes = false;
  std::string fixed_material;
};

struct UnfoldEntry {
  std::string path;
  std::string configuration;
};

struct UnfoldResult {
  std::string text;  // "OK" or the reason the entry failed
  // False when an output or a log could not be written (a full or read-only folder): the
  // add-in then answers the commit with a failure, so that the program learns of it.
  bool written = true;
};

// Plays the work the add-in does for one committed entry, so that a person
// (and a test) can see what a run did: an output file "<base><suffix>.SLDPRT"
// in the save folder or beside the source, the source deleted when asked
// (never when it is the output), the per-file log "<base>_log.htm" and a row
// in "TessaroLog.htm", both in the log folder.
class UnfoldPlayer {
 public:
  static constexpr const char* kRunLogName = "TessaroLog.htm";

  // Starts a batch: the first row written after it overwrites the run log
  // unless the job keeps logs.
  void BeginBatch() { fresh_run_log_ = true; }

  UnfoldResult Process(const UnfoldJob& job, const UnfoldEntry& entry,
                       const std::string& log_folder, const std::string& time_text);

  // The entry without a file (no-file-import mode): a row only; false when it could not be
  // written.
  bool RecordNoFileImport(const UnfoldJob& job, const std::string& log_folder,
                          const std::string& time_text);

 private:
  bool AppendRunLogRow(const UnfoldJob& job, const std::string& log_folder, const std::string& row);

  bool fresh_run_log_ = true;
};

// "<base>_log.htm" for a path: the file name without its last extension.
std::string PerFileLogName(const std::string& path);

}  // namespace cadsim
