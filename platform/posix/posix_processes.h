#pragma once

#include <mutex>
#include <set>
#include <string>

#include "platform/processes.h"

namespace platform {

// Processes on POSIX: posix_spawn with an argument vector, names from /proc, the desktop
// viewer through "xdg-open". The show state has no portable meaning here and is not passed
// on. Ending sends SIGKILL, the counterpart of an immediate termination. Children started
// here are collected when they end (at the next call, or at once by End), so that no
// zombies pile up; other children of the program are never touched.
class PosixProcesses final : public Processes {
 public:
  // viewer: the program that opens a file with the desktop's default application.
  explicit PosixProcesses(std::string viewer = "xdg-open");
  ~PosixProcesses() override;

  std::optional<ProcessId> Start(const std::string& executable,
                                 const std::vector<std::string>& arguments,
                                 ShowState show) override;
  bool End(ProcessId id) override;
  bool IsRunning(ProcessId id) override;
  std::optional<std::vector<std::string>> RunningExecutableNames() override;
  ViewerLaunch OpenWithDefaultViewer(const std::string& path, ShowState show) override;

 private:
  // Collects the children of this object that have ended, without waiting.
  void ReapFinished();

  std::string viewer_;
  std::mutex mutex_;
  std::set<ProcessId> children_;  // started here and not yet collected
};

}  // namespace platform
