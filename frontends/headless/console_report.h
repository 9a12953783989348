#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <ostream>
#include <string>

#include "shared/report/run_report.h"

namespace headless {

// Shows a program's reports as lines on a stream (stderr): each file as it goes to the add-in
// ("3/200 part_a.igs"), its result, skipped arguments with their reason, and failures, each
// line starting with the program's name. Quiet keeps only what went wrong.
class ConsoleReport final : public report::RunReport {
 public:
  ConsoleReport(std::ostream& out, std::string program, bool quiet)
      : out_(out), program_(std::move(program)), quiet_(quiet) {}

  void HandingOver(std::size_t number, std::size_t total, const std::string& path) override;
  void FileFinished(const std::string& path, report::FileVerdict verdict,
                    const std::string& detail) override;
  void Skipped(const std::string& path, const std::string& reason) override;
  void SettingsUsed(const std::string& folder, const std::string& settings_file) override;
  void RunAborted(const std::string& reason) override;
  void StartupFailed(const std::string& reason) override;
  void Notice(const std::string& text) override;

  // The closing line: done, failed, skipped and the time taken; and, when the exit code is not
  // success, why.
  void Summary(std::size_t done, std::size_t failed, std::size_t skipped,
               std::chrono::milliseconds elapsed, int exit_code, const std::string& reason);

  // A line that is always shown.
  void Error(const std::string& text);

 private:
  std::ostream& out_;
  std::string program_;
  bool quiet_;
};

// "12.3 s", "2 min 05 s".
std::string DurationText(std::chrono::milliseconds elapsed);

}  // namespace headless
