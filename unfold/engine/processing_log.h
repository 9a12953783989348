#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/other_windows.h"

namespace framework {
class MessageLoop;
}

namespace platform {
class Clock;
class FileSystem;
class Processes;
}  // namespace platform

// What the processing log uses from outside.
struct ProcessingLogPorts {
  platform::FileSystem& file_system;
  platform::Processes& processes;
  platform::OtherWindows& windows;
  platform::Clock& clock;
  // Pending messages are handled before the viewer is asked to minimise.
  framework::MessageLoop& loop;
};

// The run log the add-in writes after each run: where it is, showing it to the operator and,
// in background mode, keeping its viewer out of the way.
class CProcessingLog {
 public:
  // How long the viewer gets to open its window before it is looked for.
  static constexpr std::uint32_t kViewerStartMs = 500;

  explicit CProcessingLog(ProcessingLogPorts ports) : ports_(ports) {}

  // The folder the add-in reported after the last successful run; nothing before the first.
  std::optional<std::string> KnownLogFolder() const;
  const std::string& LogFolder() const { return log_folder_; }
  void SetLogFolder(std::string folder) { log_folder_ = std::move(folder); }

  // Opens "TessaroLog.htm" of the log folder with the desktop's viewer; nothing when it is
  // missing. In background mode the viewer starts minimised without activation: a newly
  // started viewer's main window is remembered, and when the log went to a viewer that was
  // already open, the remembered one is minimised after every later run.
  void ShowRunLog(bool background);

  // After each run: when the viewer is to be kept minimised, pending messages are handled and
  // the viewer's window is asked to minimise.
  void MinimizeViewer();

  platform::WindowHandle ViewerWindow() const { return viewer_window_; }
  bool MinimizeViewerFlag() const { return minimize_viewer_; }

 private:
  // The first visible top-level window without owner of the process, from the top down.
  platform::WindowHandle FindMainWindowOf(platform::ProcessId process);

  ProcessingLogPorts ports_;
  std::string log_folder_;
  platform::WindowHandle viewer_window_ = platform::kNoWindow;
  // Once set it stays set for the program's life.
  bool minimize_viewer_ = false;
};
