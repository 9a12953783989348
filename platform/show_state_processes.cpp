/*
 * Wraps another Processes and minimises the first window of a program started with
 * kMinimizedNoActivate. The wrapped object starts the process, then Apply polls until a window
 * shows, the process ends or the bound runs out, holding the calling thread meanwhile.
 */
#include "platform/show_state_processes.h"

#include <algorithm>

namespace platform {

// A poll_ms of 0 is raised to 1; otherwise waited would never grow in Apply and the bound would
// never be reached. The three references must outlive this object.
ShowStateProcesses::ShowStateProcesses(Processes& inner, OtherWindows& windows, Clock& clock,
                                       std::uint32_t bound_ms, std::uint32_t poll_ms)
    : inner_(inner),
      windows_(windows),
      clock_(clock),
      bound_ms_(bound_ms),
      poll_ms_(std::max<std::uint32_t>(poll_ms, 1)) {}

std::optional<ProcessId> ShowStateProcesses::Start(const std::string& executable,
                                                   const std::vector<std::string>& arguments,
                                                   ShowState show) {
  const std::optional<ProcessId> started = inner_.Start(executable, arguments, show);
  // A normal window is what every program shows by itself.
  if (started && show == ShowState::kMinimizedNoActivate) {
    // The outcome is not used: the caller gets the id even if no window came.
    Apply(*started);
  }
  return started;
}

bool ShowStateProcesses::End(ProcessId id) {
  return inner_.End(id);
}

bool ShowStateProcesses::IsRunning(ProcessId id) {
  return inner_.IsRunning(id);
}

std::optional<std::vector<std::string>> ShowStateProcesses::RunningExecutableNames() {
  return inner_.RunningExecutableNames();
}

ViewerLaunch ShowStateProcesses::OpenWithDefaultViewer(const std::string& path, ShowState show) {
  ViewerLaunch launch = inner_.OpenWithDefaultViewer(path, show);
  // Only kEndedWithout drops the process; one that is merely slow to show a window keeps its id.
  // The ok flag stays as it was.
  if (launch.process && show == ShowState::kMinimizedNoActivate &&
      Apply(*launch.process) == FirstWindow::kEndedWithout) {
    // The file went to a viewer that was already open; the process was only its messenger.
    launch.process.reset();
  }
  return launch;
}

ShowStateProcesses::FirstWindow ShowStateProcesses::Apply(ProcessId process) {
  // Counts the sleeps asked for, not measured time. With 5000 and 100 it looks at 0, 100 and so on
  // to 5000: 51 looks and 50 sleeps.
  for (std::uint32_t waited = 0;; waited += poll_ms_) {
    const std::vector<WindowHandle> windows = windows_.TopLevelWindowsOfProcess(process);
    if (!windows.empty()) {
      // The main window: the first from the top that no other window owns.
      WindowHandle first = windows.front();
      // If every window has an owner, the topmost one is kept.
      for (const WindowHandle window : windows) {
        if (!windows_.HasOwner(window)) {
          first = window;
          break;
        }
      }
      if (!windows_.IsMinimized(first)) {
        windows_.Minimize(first);
      }
      return FirstWindow::kShown;
    }
    if (!inner_.IsRunning(process)) {
      return FirstWindow::kEndedWithout;
    }
    // Tested after the look, so even a bound of 0 gets one.
    if (waited >= bound_ms_) {
      return FirstWindow::kNotWithinBound;
    }
    clock_.Sleep(poll_ms_);
  }
}

}  // namespace platform
