#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "shared/report/exit_code.h"
#include "shared/report/run_report.h"

namespace report {

// Keeps what a program reported over its life, passes each report on to a display (when there
// is one), and decides the exit code from it.
class RunOutcome final : public RunReport {
 public:
  struct File {
    std::string path;
    // Nothing while the program has not learned the result.
    std::optional<FileVerdict> verdict;
    std::string detail;
  };
  struct Skip {
    std::string path;
    std::string reason;
  };

  explicit RunOutcome(RunReport* display = nullptr) : display_(display) {}

  void SetDisplay(RunReport* display) { display_ = display; }

  // --- RunReport ---
  void HandingOver(std::size_t number, std::size_t total, const std::string& path) override;
  void FileFinished(const std::string& path, FileVerdict verdict,
                    const std::string& detail) override;
  void Skipped(const std::string& path, const std::string& reason) override;
  void SettingsUsed(const std::string& folder, const std::string& settings_file) override;
  void RunAborted(const std::string& reason) override;
  void StartupFailed(const std::string& reason) override;
  void Notice(const std::string& text) override;

  // An error box was shown (its text is already in front of the operator): the run it belongs
  // to counts as aborted.
  void ErrorShown(const std::string& text);

  // The exit code at the end. started_up: the program came up; files_given: files were named
  // on its command line, so that handing none of them over is a failure.
  ExitCode Decide(bool started_up, bool files_given) const;
  // Why Decide gives what it gives, one line; empty for success.
  std::string DecisionReason(bool started_up, bool files_given) const;

  const std::vector<File>& Files() const { return files_; }
  const std::vector<Skip>& Skips() const { return skips_; }
  // Folder and settings file, in the order first reported.
  const std::vector<std::pair<std::string, std::string>>& Settings() const { return settings_; }
  const std::vector<std::string>& Failures() const { return failures_; }
  const std::vector<std::string>& Notices() const { return notices_; }
  std::size_t CountWith(FileVerdict verdict) const;
  // Files handed over whose result the program never learned.
  std::size_t CountUnknown() const;

 private:
  File& FileFor(const std::string& path);

  RunReport* display_;
  std::vector<File> files_;
  std::vector<Skip> skips_;
  std::vector<std::pair<std::string, std::string>> settings_;
  // Aborted runs and error boxes, in order.
  std::vector<std::string> failures_;
  std::vector<std::string> notices_;
  bool startup_failed_ = false;
};

}  // namespace report
