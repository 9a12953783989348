#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// A process id as the system gives it (a DWORD on Windows). 0 is never a valid id.
using ProcessId = std::uint32_t;

// How the started program's window should appear.
enum class ShowState {
  kNormal,
  kMinimizedNoActivate,
};

// Where a started program finds its show state on systems whose processes carry none: the
// environment variable kShowStateVariable holds ShowStateText of it. A program that reads it
// opens its first window accordingly; for others the window adapter applies it
// (ShowStateProcesses).
inline constexpr const char* kShowStateVariable = "TESSARO_SHOW_STATE";
inline constexpr const char* ShowStateText(ShowState show) {
  return show == ShowState::kMinimizedNoActivate ? "minimized-noactivate" : "normal";
}

// What opening a file with the desktop's viewer gave.
struct ViewerLaunch {
  bool ok = false;                   // the desktop accepted the request
  std::optional<ProcessId> process;  // the process started for it, if one was
};

// Starting, ending and listing processes. Nothing goes through a shell: the executable and
// its arguments are handed over as they are, so no text can change what is run.
class Processes {
 public:
  virtual ~Processes() = default;

  // Starts the executable (a path, or a bare name looked up on the search path) with the
  // given arguments; the id of the new process, or nothing when it could not be started.
  virtual std::optional<ProcessId> Start(const std::string& executable,
                                         const std::vector<std::string>& arguments,
                                         ShowState show) = 0;

  // Ends the process at once, without asking it to close; false when it could not be ended.
  virtual bool End(ProcessId id) = 0;

  // Whether a process of this id runs (one that has ended but not been collected does not).
  virtual bool IsRunning(ProcessId id) = 0;

  // File names (without folder) of the executables of the running processes; a process
  // whose name cannot be read is left out. Nothing when no list can be taken at all.
  virtual std::optional<std::vector<std::string>> RunningExecutableNames() = 0;

  // Opens the file with the desktop's default viewer.
  virtual ViewerLaunch OpenWithDefaultViewer(const std::string& path, ShowState show) = 0;
};

}  // namespace platform
