#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "shared/report/run_report.h"

namespace report {

// Turns the reports of a run into one short line for a window ("3/200 part_a.igs"), and into an
// empty line once the run's last file has its result or the run stopped. The line goes to show
// whenever it changes.
class RunProgress final : public RunReport {
 public:
  explicit RunProgress(std::function<void(const std::string&)> show) : show_(std::move(show)) {}

  void HandingOver(std::size_t number, std::size_t total, const std::string& path) override;
  void FileFinished(const std::string& path, FileVerdict verdict,
                    const std::string& detail) override;
  void Skipped(const std::string& /*path*/, const std::string& /*reason*/) override {}
  void SettingsUsed(const std::string& /*folder*/, const std::string& /*settings*/) override {}
  void RunAborted(const std::string& reason) override;
  void StartupFailed(const std::string& /*reason*/) override {}
  void Notice(const std::string& /*text*/) override {}

  const std::string& Text() const { return text_; }

 private:
  void Show(std::string text);

  std::function<void(const std::string&)> show_;
  std::string text_;
  // The run's last file once it was handed over: its result ends the run.
  std::string last_path_;
};

}  // namespace report
