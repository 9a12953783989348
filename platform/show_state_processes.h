#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/other_windows.h"
#include "platform/processes.h"

namespace platform {

// Processes whose first window is given the show state they were started with, for programs
// that do not read it themselves (a viewer opened for a file): after the start, the process's
// windows are looked for every poll_ms, and the first one that appears within bound_ms is
// minimised without being activated. A program that never shows a window costs the bound
// once, never more. A viewer opened so whose process ends without a window of its own has
// handed the file to a viewer already running (as a launcher does when one is open): the
// opening then names no process, as when the system started none. Everything else goes to the
// wrapped processes unchanged.
class ShowStateProcesses final : public Processes {
 public:
  static constexpr std::uint32_t kDefaultBoundMs = 5000;
  static constexpr std::uint32_t kDefaultPollMs = 100;

  ShowStateProcesses(Processes& inner, OtherWindows& windows, Clock& clock,
                     std::uint32_t bound_ms = kDefaultBoundMs,
                     std::uint32_t poll_ms = kDefaultPollMs);

  std::optional<ProcessId> Start(const std::string& executable,
                                 const std::vector<std::string>& arguments,
                                 ShowState show) override;
  bool End(ProcessId id) override;
  bool IsRunning(ProcessId id) override;
  std::optional<std::vector<std::string>> RunningExecutableNames() override;
  ViewerLaunch OpenWithDefaultViewer(const std::string& path, ShowState show) override;

 private:
  // What became of a started process's first window.
  enum class FirstWindow { kShown, kEndedWithout, kNotWithinBound };
  FirstWindow Apply(ProcessId process);

  Processes& inner_;
  OtherWindows& windows_;
  Clock& clock_;
  std::uint32_t bound_ms_;
  std::uint32_t poll_ms_;
};

}  // namespace platform
