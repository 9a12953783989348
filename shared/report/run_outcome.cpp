/*
 * Records the reports of a program's life and derives its exit code from them. Each report is
 * recorded before it goes to the display. HandingOver opens a file record without a verdict and
 * FileFinished fills it in, so a record still open at the end counts as unknown. DecisionReason
 * calls Decide itself, so the reason matches the code.
 */
#include "shared/report/run_outcome.h"

#include <algorithm>

namespace report {

RunOutcome::File& RunOutcome::FileFor(const std::string& path) {
  // The last entry of the path: a file handed over again in a later run starts a new record.
  for (auto it = files_.rbegin(); it != files_.rend(); ++it) {
    if (it->path == path && !it->verdict) {
      return *it;
    }
  }
  // A result for a file that has no open record gets a record of its own, so it still counts in
  // the decision.
  files_.push_back(File{path, std::nullopt, std::string()});
  return files_.back();
}

void RunOutcome::HandingOver(std::size_t number, std::size_t total, const std::string& path) {
  files_.push_back(File{path, std::nullopt, std::string()});
  if (display_ != nullptr) {
    display_->HandingOver(number, total, path);
  }
}

void RunOutcome::FileFinished(const std::string& path, FileVerdict verdict,
                              const std::string& detail) {
  // The reference is used before the display is called, because a later push to files_ could
  // invalidate it.
  File& file = FileFor(path);
  file.verdict = verdict;
  file.detail = detail;
  if (display_ != nullptr) {
    display_->FileFinished(path, verdict, detail);
  }
}

void RunOutcome::Skipped(const std::string& path, const std::string& reason) {
  skips_.push_back(Skip{path, reason});
  if (display_ != nullptr) {
    display_->Skipped(path, reason);
  }
}

void RunOutcome::SettingsUsed(const std::string& folder, const std::string& settings_file) {
  const std::pair<std::string, std::string> entry{folder, settings_file};
  // A pair already seen is kept from the display too, not only from the list.
  if (std::find(settings_.begin(), settings_.end(), entry) != settings_.end()) {
    return;
  }
  settings_.push_back(entry);
  if (display_ != nullptr) {
    display_->SettingsUsed(folder, settings_file);
  }
}

void RunOutcome::RunAborted(const std::string& reason) {
  failures_.push_back(reason);
  if (display_ != nullptr) {
    display_->RunAborted(reason);
  }
}

void RunOutcome::StartupFailed(const std::string& reason) {
  // Aborts share failures_ with startup failures, so Decide needs this flag to tell them apart.
  startup_failed_ = true;
  failures_.push_back(reason);
  if (display_ != nullptr) {
    display_->StartupFailed(reason);
  }
}

void RunOutcome::Notice(const std::string& text) {
  notices_.push_back(text);
  if (display_ != nullptr) {
    display_->Notice(text);
  }
}

void RunOutcome::ErrorShown(const std::string& text) {
  failures_.push_back(text);
}

std::size_t RunOutcome::CountWith(FileVerdict verdict) const {
  // An empty optional never equals a verdict, so files without a result are left out here and no
  // file is in both counts.
  return static_cast<std::size_t>(
      std::count_if(files_.begin(), files_.end(),
                    [verdict](const File& file) { return file.verdict == verdict; }));
}

std::size_t RunOutcome::CountUnknown() const {
  return static_cast<std::size_t>(
      std::count_if(files_.begin(), files_.end(), [](const File& file) { return !file.verdict; }));
}

// The order of the tests ranks the outcomes: one aborted run plus two failed files gives kAborted,
// not kFilesFailed.
ExitCode RunOutcome::Decide(bool started_up, bool files_given) const {
  if (!started_up || startup_failed_) {
    return ExitCode::kStartupFailed;
  }
  if (!failures_.empty()) {
    return ExitCode::kAborted;
  }
  // An idle program, with no files given and nothing recorded, passes this test and ends as a
  // success.
  if (files_given && files_.empty()) {
    return ExitCode::kAborted;
  }
  if (CountWith(FileVerdict::kFailed) > 0 || CountUnknown() > 0) {
    return ExitCode::kFilesFailed;
  }
  return ExitCode::kSuccess;
}

std::string RunOutcome::DecisionReason(bool started_up, bool files_given) const {
  switch (Decide(started_up, files_given)) {
    case ExitCode::kStartupFailed:
      // failures_ is empty here when started_up is false but StartupFailed was never reported.
      return failures_.empty() ? std::string("the program did not come up") : failures_.front();
    case ExitCode::kAborted:
      return failures_.empty() ? std::string("none of the files given could be handed over")
                               : failures_.front();
    case ExitCode::kFilesFailed:
      // Files without a result count as failed: 2 failed and 1 unknown of 10 give "3 of 10 files
      // failed".
      return std::to_string(CountWith(FileVerdict::kFailed) + CountUnknown()) + " of " +
             std::to_string(files_.size()) + " files failed";
    default:
      return std::string();
  }
}

}  // namespace report
