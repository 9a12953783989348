/*
 * Opens the run log in the desktop's viewer and, in background mode, keeps that viewer minimised.
 * ShowRunLog remembers the window of a newly started viewer or, when no new process is reported,
 * raises a flag if the remembered window still exists. MinimizeViewer needs both the flag and the
 * window, so it does nothing until ShowRunLog has supplied them.
 */
#include "unfold/engine/processing_log.h"

#include "framework/message_loop.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/processes.h"
#include "unfold/engine/processing_log_names.h"

std::optional<std::string> CProcessingLog::KnownLogFolder() const {
  if (log_folder_.empty()) {
    return std::nullopt;
  }
  return log_folder_;
}

void CProcessingLog::ShowRunLog(bool background) {
  // An empty folder would name a log in the working folder.
  if (log_folder_.empty()) {
    return;
  }
  const std::string path = RunLogPath(log_folder_);
  if (!ports_.file_system.Exists(path)) {
    return;
  }
  if (!background) {
    ports_.processes.OpenWithDefaultViewer(path, platform::ShowState::kNormal);
    return;
  }
  const platform::ViewerLaunch launch =
      ports_.processes.OpenWithDefaultViewer(path, platform::ShowState::kMinimizedNoActivate);
  // A new viewer needs time to create its window, hence the wait before the search. When no window
  // is found, kNoWindow replaces the older handle.
  if (launch.process) {
    ports_.clock.Sleep(kViewerStartMs);
    viewer_window_ = FindMainWindowOf(*launch.process);
    return;
  }
  if (viewer_window_ == platform::kNoWindow) {
    return;
  }
  // A viewer that was closed meanwhile is forgotten rather than minimised later.
  if (!ports_.windows.Exists(viewer_window_)) {
    viewer_window_ = platform::kNoWindow;
    return;
  }
  minimize_viewer_ = true;
}

void CProcessingLog::MinimizeViewer() {
  if (!minimize_viewer_ || viewer_window_ == platform::kNoWindow) {
    return;
  }
  ports_.loop.PumpPendingMessages();
  ports_.windows.Minimize(viewer_window_);
}

platform::WindowHandle CProcessingLog::FindMainWindowOf(platform::ProcessId process) {
  for (const platform::WindowHandle window : ports_.windows.TopLevelWindowsOfProcess(process)) {
    if (ports_.windows.IsVisible(window) && !ports_.windows.HasOwner(window)) {
      return window;
    }
  }
  return platform::kNoWindow;
}
