/*
 * Lets a run that reports to one target feed two. Each call passes its arguments on unchanged, so
 * both displays get the same reports in the same order, and the tee keeps no record of its own. As
 * it is a RunReport itself, tees can be nested to reach a third display.
 */
#pragma once

#include <cstddef>
#include <string>

#include "shared/report/run_report.h"

namespace report {

// Hands every report to two displays, first to second (the console lines and a window's
// progress, say).
class ReportTee final : public RunReport {
 public:
  ReportTee(RunReport& first, RunReport& second) : first_(first), second_(second) {}

  // The second display has to wait until the first returns, and an exception from the first keeps
  // the report from it.
  void HandingOver(std::size_t number, std::size_t total, const std::string& path) override {
    first_.HandingOver(number, total, path);
    second_.HandingOver(number, total, path);
  }
  void FileFinished(const std::string& path, FileVerdict verdict,
                    const std::string& detail) override {
    first_.FileFinished(path, verdict, detail);
    second_.FileFinished(path, verdict, detail);
  }
  void Skipped(const std::string& path, const std::string& reason) override {
    first_.Skipped(path, reason);
    second_.Skipped(path, reason);
  }
  void SettingsUsed(const std::string& folder, const std::string& settings_file) override {
    first_.SettingsUsed(folder, settings_file);
    second_.SettingsUsed(folder, settings_file);
  }
  void RunAborted(const std::string& reason) override {
    first_.RunAborted(reason);
    second_.RunAborted(reason);
  }
  void StartupFailed(const std::string& reason) override {
    first_.StartupFailed(reason);
    second_.StartupFailed(reason);
  }
  void Notice(const std::string& text) override {
    first_.Notice(text);
    second_.Notice(text);
  }

 private:
  // Neither display is owned: both must outlive the tee.
  RunReport& first_;
  RunReport& second_;
};

}  // namespace report
