#pragma once

#include <chrono>
#include <mutex>
#include <set>
#include <string>

#include "platform/processes.h"

namespace platform {

// Processes on POSIX: posix_spawn with an argument vector, names from /proc, the desktop
// viewer through "xdg-open". The show state goes to the new program in its environment
// (kShowStateVariable); the program's windows are not touched here. Ending sends SIGKILL, the
// counterpart of an immediate termination, unless a grace is set: then the process is first asked
// with SIGTERM (and SIGCONT, so that a stopped process gets it) and killed only when it is still
// there after the grace. Children started here are collected when they end (at the next call, or at
// once by End), so that no zombies pile up; other children of the program are never touched.
class PosixProcesses final : public Processes {
 public:
  // viewer: the program that opens a file with the desktop's default application.
  explicit PosixProcesses(std::string viewer = "xdg-open");
  ~PosixProcesses() override;

  std::optional<ProcessId> Start(const std::string& executable,
                                 const std::vector<std::string>& arguments,
                                 ShowState show) override;
  bool End(ProcessId id) override;
  // How long End waits for a process to end on SIGTERM before it kills it; zero kills at once.
  void SetEndGrace(std::chrono::milliseconds grace) { end_grace_ = grace; }
  bool IsRunning(ProcessId id) override;
  std::optional<std::vector<std::string>> RunningExecutableNames() override;
  ViewerLaunch OpenWithDefaultViewer(const std::string& path, ShowState show) override;

 private:
  // Collects the children of this object that have ended, without waiting.
  void ReapFinished();
  // SIGTERM, then waits up to the grace for the process to end; whether it did.
  bool EndedWhenAsked(ProcessId id);

  std::string viewer_;
  std::mutex mutex_;
  std::set<ProcessId> children_;  // started here and not yet collected
  std::chrono::milliseconds end_grace_{0};
};

}  // namespace platform
