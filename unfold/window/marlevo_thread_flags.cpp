/*
 * Keeps four flags behind one mutex. The public methods hand a reference to their field to Read or
 * Write, which touch it after taking the lock. Testing a flag and then setting it is therefore two
 * separate accesses, and another thread may change it in between.
 */
#include "unfold/window/marlevo_thread_flags.h"

bool CMarlevoThreadFlags::Read(const bool& flag) const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return flag;
}

void CMarlevoThreadFlags::Write(bool& flag, bool on) {
  const std::lock_guard<std::mutex> lock(mutex_);
  flag = on;
}

bool CMarlevoThreadFlags::BackgroundBusy() const {
  return Read(background_busy_);
}

void CMarlevoThreadFlags::SetBackgroundBusy(bool on) {
  Write(background_busy_, on);
}

bool CMarlevoThreadFlags::WindowRefresh() const {
  return Read(window_refresh_);
}

void CMarlevoThreadFlags::SetWindowRefresh(bool on) {
  Write(window_refresh_, on);
}

bool CMarlevoThreadFlags::RunNowActive() const {
  return Read(run_now_active_);
}

void CMarlevoThreadFlags::SetRunNowActive(bool on) {
  Write(run_now_active_, on);
}

bool CMarlevoThreadFlags::ExpansionResult() const {
  return Read(expansion_result_);
}

void CMarlevoThreadFlags::SetExpansionResult(bool on) {
  Write(expansion_result_, on);
}
