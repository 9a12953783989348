#include "frontends/headless/stop_signals.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <mutex>
#include <utility>

namespace headless {
namespace {

// The console's events as the signals of the other build, for on_stop and the exit code of a
// forced end: Ctrl+C as SIGINT, Ctrl+Break as SIGBREAK, the console's close as SIGHUP, logoff
// and shutdown as SIGTERM.
constexpr int kInterrupt = 2;
constexpr int kBreak = 21;
constexpr int kHangUp = 1;
constexpr int kTerminate = 15;

int SignalOf(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
      return kInterrupt;
    case CTRL_BREAK_EVENT:
      return kBreak;
    case CTRL_CLOSE_EVENT:
      return kHangUp;
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      return kTerminate;
    default:
      return 0;
  }
}

// The events the console handler took, for the thread that hands them on. It lives as long as
// the process: the system calls the handler on threads of its own at any time.
struct ConsoleEvents {
  std::mutex mutex;
  std::deque<int> signals;
  HANDLE arrived = CreateEventW(nullptr, FALSE, FALSE, nullptr);
};

ConsoleEvents& Events() {
  static ConsoleEvents* const events = new ConsoleEvents;
  return *events;
}

BOOL WINAPI OnConsoleEvent(DWORD event) {
  const int signal = SignalOf(event);
  if (signal == 0) {
    return FALSE;
  }
  ConsoleEvents& events = Events();
  {
    const std::lock_guard<std::mutex> lock(events.mutex);
    events.signals.push_back(signal);
  }
  SetEvent(events.arrived);
  if (signal == kHangUp || signal == kTerminate) {
    // The system ends the process as soon as the handler returns from these: it holds on so
    // that the program can finish its call and close (the system's own limit still applies).
    Sleep(INFINITE);
  }
  return TRUE;
}

[[noreturn]] void EndAtOnce(const std::string& program, int signal, const char* why) {
  std::fprintf(stderr, "%s: %s; ending at once\n", program.c_str(), why);
  std::fflush(stderr);
  std::_Exit(128 + signal);
}

}  // namespace

// The event that wakes the thread when the program stops taking the signals.
struct StopSignals::Waiter {
  HANDLE wake = CreateEventW(nullptr, TRUE, FALSE, nullptr);
};

StopSignals::StopSignals() : waiter_(std::make_unique<Waiter>()) {
  Events();
  // From here on the console's events no longer end the process by themselves; they wait for
  // Start, as blocked signals do.
  SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

StopSignals::~StopSignals() {
  Stop();
  if (waiter_->wake != nullptr) {
    CloseHandle(waiter_->wake);
  }
}

void StopSignals::Stop() {
  if (thread_.joinable()) {
    SetEvent(waiter_->wake);
    thread_.join();
  }
}

void StopSignals::Start(std::string program, std::chrono::seconds bound,
                        std::function<void(int signal)> on_stop) {
  program_ = std::move(program);
  bound_ = bound;
  on_stop_ = std::move(on_stop);
  if (waiter_->wake == nullptr || Events().arrived == nullptr) {
    return;
  }
  thread_ = std::thread([this] { Wait(); });
}

void StopSignals::Wait() {
  ConsoleEvents& events = Events();
  int first = 0;
  for (;;) {
    const HANDLE handles[2] = {waiter_->wake, events.arrived};
    const DWORD timeout_ms = first == 0 ? INFINITE : static_cast<DWORD>(bound_.count() * 1000);
    const DWORD ready = WaitForMultipleObjects(2, handles, FALSE, timeout_ms);
    if (ready == WAIT_TIMEOUT) {
      EndAtOnce(program_, first, "the program did not close in time after the signal");
    }
    if (ready != WAIT_OBJECT_0 + 1) {
      break;
    }
    std::deque<int> taken;
    {
      const std::lock_guard<std::mutex> lock(events.mutex);
      taken.swap(events.signals);
    }
    for (const int signal : taken) {
      if (first != 0) {
        EndAtOnce(program_, signal, "a second signal came");
      }
      first = signal;
      on_stop_(signal);
    }
  }
}

}  // namespace headless
