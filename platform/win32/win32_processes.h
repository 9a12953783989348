#pragma once

#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/processes.h"

namespace platform {

// Processes on Windows: CreateProcessW with a command line quoted from the argument vector
// (never through a shell) and the show state in the start-up information, a bare name looked
// up by SearchProgram (never in the working folder), names from the
// system's process snapshot, the desktop's viewer through ShellExecuteExW. Ending is
// TerminateProcess, unless a grace is set: then the process's top-level windows are first asked
// to close (WM_CLOSE, the counterpart of a request to end) and it is terminated only when it is
// still there after the grace; a process without a window has nobody to ask and is terminated at
// once. The handles of the processes started here are kept until they have ended, so that their
// ids cannot pass to another process meanwhile.
class Win32Processes final : public Processes {
 public:
  Win32Processes();
  ~Win32Processes() override;
  Win32Processes(const Win32Processes&) = delete;
  Win32Processes& operator=(const Win32Processes&) = delete;

  std::optional<ProcessId> Start(const std::string& executable,
                                 const std::vector<std::string>& arguments,
                                 ShowState show) override;
  bool End(ProcessId id) override;
  // How long End waits for a process asked to close before it terminates it; zero terminates
  // at once.
  void SetEndGrace(std::chrono::milliseconds grace) { end_grace_ = grace; }
  bool IsRunning(ProcessId id) override;
  std::optional<std::vector<std::string>> RunningExecutableNames() override;
  ViewerLaunch OpenWithDefaultViewer(const std::string& path, ShowState show) override;

 private:
  // Keeps the handle of a process started here (its id is now ours until it ends).
  void Keep(ProcessId id, void* handle);
  // Closes the handles of the processes started here that have ended.
  void ReleaseFinished();

  std::mutex mutex_;
  std::map<ProcessId, void*> children_;  // started here, with their process handles
  std::chrono::milliseconds end_grace_{0};
};

}  // namespace platform
