/*
 * Takes the stop signals as data read from a descriptor, so on_stop_ runs as ordinary code on
 * thread_. The constructor blocks the signals, Start opens a pipe and starts the thread, and Wait
 * polls the signal descriptor and the pipe together until Stop writes to the pipe. The blocked
 * mask and the descriptor both take their set from StopSet, because signalfd only receives signals
 * that are blocked.
 */
#include "frontends/headless/stop_signals.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>

namespace headless {
namespace {

sigset_t StopSet() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGHUP);
  return set;
}

[[noreturn]] void EndAtOnce(const std::string& program, int signal, const char* why) {
  std::fprintf(stderr, "%s: %s; ending at once\n", program.c_str(), why);
  std::fflush(stderr);
  // _Exit runs no destructors or atexit handlers, so a stuck program cannot delay the end; SIGTERM
  // (15) gives 143.
  std::_Exit(128 + signal);
}

}  // namespace

// The pipe whose write end wakes the thread.
struct StopSignals::Waiter {
  int wake_pipe[2] = {-1, -1};
};

StopSignals::StopSignals() : waiter_(std::make_unique<Waiter>()) {
  const sigset_t set = StopSet();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

StopSignals::~StopSignals() {
  // Joined before the pipe is closed, since Wait polls its read end.
  Stop();
  for (const int fd : waiter_->wake_pipe) {
    if (fd >= 0) {
      ::close(fd);
    }
  }
}

void StopSignals::Stop() {
  if (thread_.joinable()) {
    const char wake = 0;
    [[maybe_unused]] const ssize_t written = ::write(waiter_->wake_pipe[1], &wake, 1);
    thread_.join();
  }
}

void StopSignals::Start(std::string program, std::chrono::seconds bound,
                        std::function<void(int signal)> on_stop) {
  program_ = std::move(program);
  bound_ = bound;
  on_stop_ = std::move(on_stop);
  if (::pipe2(waiter_->wake_pipe, O_CLOEXEC) != 0) {
    return;
  }
  // Started last: Wait reads the members and the pipe set above without a lock.
  thread_ = std::thread([this] { Wait(); });
}

void StopSignals::Wait() {
  const sigset_t set = StopSet();
  const int signals = ::signalfd(-1, &set, SFD_CLOEXEC);
  if (signals < 0) {
    return;
  }
  int first = 0;
  for (;;) {
    pollfd fds[2] = {{signals, POLLIN, 0}, {waiter_->wake_pipe[0], POLLIN, 0}};
    // No limit before the first signal; afterwards a bound of 10 s becomes 10000 ms.
    const int timeout_ms = first == 0 ? -1 : static_cast<int>(bound_.count() * 1000);
    const int ready = ::poll(fds, 2, timeout_ms);
    if (ready == 0) {
      EndAtOnce(program_, first, "the program did not close in time after the signal");
    }
    if (ready < 0) {
      continue;
    }
    // Tested before the signals, so a stop that arrives together with a signal wins and on_stop_
    // is not called.
    if ((fds[1].revents & POLLIN) != 0) {
      break;
    }
    signalfd_siginfo info{};
    if (::read(signals, &info, sizeof info) != static_cast<ssize_t>(sizeof info)) {
      continue;
    }
    const int signal = static_cast<int>(info.ssi_signo);
    if (first != 0) {
      EndAtOnce(program_, signal, "a second signal came");
    }
    first = signal;
    on_stop_(signal);
  }
  ::close(signals);
}

}  // namespace headless
