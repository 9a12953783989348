#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace headless {

// SIGINT, SIGTERM and SIGHUP for a program that closes through its message loop (on Windows the
// console's events in their place: Ctrl+C, Ctrl+Break, the console's close, logoff and shutdown):
// the signals are blocked in every thread and taken by one thread of their own, so that no
// program code runs inside a signal handler. The first signal calls on_stop on that thread (which
// must only hand the close to the loop); if the program has not ended `bound` later, or when a
// second signal comes, the process ends at once with 128 + the signal's number.
class StopSignals {
 public:
  // Blocks the signals (on Windows: takes the console's events); call before any other thread
  // starts so that all of them inherit it.
  StopSignals();
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // Starts taking the signals. program: the name for the line said on a forced end.
  void Start(std::string program, std::chrono::seconds bound,
             std::function<void(int signal)> on_stop);
  // Stops taking them (they stay blocked): on_stop is not called any more.
  void Stop();

 private:
  // The system's way of taking the signals and of waking the thread (posix/, win32/).
  struct Waiter;

  void Wait();

  std::string program_;
  std::chrono::seconds bound_{0};
  std::function<void(int)> on_stop_;
  std::thread thread_;
  std::unique_ptr<Waiter> waiter_;
};

}  // namespace headless
