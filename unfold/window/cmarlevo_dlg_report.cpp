// What a run tells the operator through the report port: which requested files are left out
// and why, each file as it goes to the add-in, and its result from the add-in's per-file log.

#include <algorithm>
#include <optional>

#include "platform/file_system.h"
#include "platform/paths.h"
#include "shared/report/run_report.h"
#include "unfold/engine/file_result.h"
#include "unfold/engine/parameter_file.h"
#include "unfold/engine/processing_log_names.h"
#include "unfold/window/cmarlevo_dlg.h"

// Gives null when the window has no ports or the ports carry no report. The methods below then
// return without reporting.
report::RunReport* CMarlevoDlg::Report() const {
  return window_ports_ ? window_ports_->report : nullptr;
}

// Goes through the requested files in their own order; a path missing from the kept ones gets the
// first reason that fits.
void CMarlevoDlg::ReportRequestFilter(const std::vector<std::string>& requested,
                                      const std::vector<std::string>& kept) {
  report::RunReport* report = Report();
  if (report == nullptr) {
    return;
  }
  for (const std::string& path : requested) {
    const std::string folder = platform::FolderPart(path);
    if (std::find(kept.begin(), kept.end(), path) != kept.end()) {
      // The folder's own parameter file is named if it exists, otherwise the one in the product's
      // base folder.
      const std::string own = ParameterFilePath(folder);
      report->SettingsUsed(folder, ports_.file_system.Exists(own)
                                       ? own
                                       : ParameterFilePath(engine_->ProductBaseFolder()));
      // A kept path can still be missing on disk; it then gets both a settings entry and a skipped
      // entry.
      if (!ports_.file_system.Exists(path)) {
        report->Skipped(path, "no such file");
      }
      continue;
    }
    // Folders are tested first, because an existing folder would otherwise fall through to the
    // message about file types.
    if (ports_.file_system.IsDirectory(path)) {
      report->Skipped(path, "a folder: name the files in it");
    } else if (!ports_.file_system.Exists(path)) {
      report->Skipped(path, "no such file");
    } else {
      report->Skipped(path, "its type is not switched on in the settings of " +
                                (folder.empty() ? std::string(".") : folder));
    }
  }
}

namespace {

// The per-file log of a file where the add-in would write it: its log folder, or before the
// first run the file's own folder.
std::string LogPathFor(const std::optional<std::string>& log_folder, const std::string& path) {
  return PerFileLogPath(log_folder.value_or(platform::FolderPart(path)),
                        platform::FileNamePart(path));
}

}  // namespace

// Must run before the batch: it notes each log's write time, which ReportSliceResults later
// compares to tell a new log from an old one.
void CMarlevoDlg::ReportHandingOver(const std::vector<std::string>& paths, std::size_t first,
                                    std::size_t total) {
  // Cleared even without a report, so that no entries of an earlier slice remain.
  slice_logs_.clear();
  report::RunReport* report = Report();
  if (report == nullptr) {
    return;
  }
  const std::optional<std::string> log_folder = engine_->GetKnownLogFolder();
  for (std::size_t index = 0; index < paths.size(); ++index) {
    const std::string& path = paths[index];
    // The entry of a run without file import has no file; a missing file is not handed over.
    if (path.empty() || !ports_.file_system.Exists(path)) {
      continue;
    }
    slice_logs_.emplace_back(path, ports_.file_system.LastWriteTime(LogPathFor(log_folder, path)));
    // The numbering starts at 1 and runs across slices: with first 51, index 2 is reported as file
    // 53. Entries passed over above still use up their number.
    report->HandingOver(first + index, total, path);
  }
}

// Gives files of slices that were never started a failed verdict with the caller's reason. Empty
// and missing paths are left out, as in ReportHandingOver.
void CMarlevoDlg::ReportNotHandedOver(const std::vector<std::string>& paths,
                                      const std::string& reason) {
  report::RunReport* report = Report();
  if (report == nullptr) {
    return;
  }
  for (const std::string& path : paths) {
    if (!path.empty() && ports_.file_system.Exists(path)) {
      report->FileFinished(path, report::FileVerdict::kFailed, reason);
    }
  }
}

// Must follow ReportHandingOver and the batch, as it reports on the files noted in slice_logs_.
void CMarlevoDlg::ReportSliceResults(bool slice_ok) {
  report::RunReport* report = Report();
  if (report == nullptr) {
    return;
  }
  const std::optional<std::string> log_folder = engine_->GetKnownLogFolder();
  for (const auto& [path, before] : slice_logs_) {
    const std::optional<std::uint64_t> after =
        ports_.file_system.LastWriteTime(LogPathFor(log_folder, path));
    // A log counts as new if it had no time before or its time changed. A time of 100 both before
    // and after means a log left from an earlier run, which is not read.
    const bool fresh = after && (!before || *before != *after);
    const FileResult result =
        fresh ? ReadFileResult(ports_.file_system, log_folder.value_or(platform::FolderPart(path)),
                               path)
              : FileResult{};
    // The file's own log decides, even if the batch as a whole failed: a file logged without
    // failure is still reported as done.
    if (result.logged) {
      report->FileFinished(
          path, result.failed ? report::FileVerdict::kFailed : report::FileVerdict::kDone,
          result.detail);
    } else {
      // Without a new result the file counts as failed either way; slice_ok only picks the reason
      // given.
      report->FileFinished(
          path, report::FileVerdict::kFailed,
          slice_ok ? "the add-in wrote no log for it" : "not processed: the batch failed");
    }
  }
  slice_logs_.clear();
}
