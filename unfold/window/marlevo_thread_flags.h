#pragma once

#include <mutex>
#include <string_view>

// The run lock of the main window and the four one-byte flags it guards. Every read and every
// write takes the lock for that one access only, so the lock is never held across a call and
// the worker and the window's thread cannot block each other for longer than one access.
class CMarlevoThreadFlags {
 public:
  // The name the lock carries; nothing relies on it being shared between processes.
  static constexpr std::string_view kName = "MarlevoThread";

  CMarlevoThreadFlags() = default;
  CMarlevoThreadFlags(const CMarlevoThreadFlags&) = delete;
  CMarlevoThreadFlags& operator=(const CMarlevoThreadFlags&) = delete;

  // A background refresh of the target list is in progress.
  bool BackgroundBusy() const;
  void SetBackgroundBusy(bool on);
  // A refresh started by a control of the window is in progress.
  bool WindowRefresh() const;
  void SetWindowRefresh(bool on);
  // A "Run now" run is in progress.
  bool RunNowActive() const;
  void SetRunNowActive(bool on);
  // The result of the last configuration expansion done on the window's thread for the worker.
  bool ExpansionResult() const;
  void SetExpansionResult(bool on);

 private:
  bool Read(const bool& flag) const;
  void Write(bool& flag, bool on);

  mutable std::mutex mutex_;
  bool background_busy_ = false;
  bool window_refresh_ = false;
  bool run_now_active_ = false;
  bool expansion_result_ = false;
};
