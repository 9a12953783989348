/*
 * Runs a dbus-daemon as a child process and points DBUS_SESSION_BUS_ADDRESS at it. The constructor
 * forks, reads the address the daemon prints through a pipe, and changes the environment only once
 * it has one; after a failure pid_ is -1, which Started reports as false. A test may call End
 * early, and the destructor's second call then returns at once.
 */
#include "tests/support/private_bus.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <thread>

namespace test_support {

namespace {

constexpr const char* kAddressVariable = "DBUS_SESSION_BUS_ADDRESS";
constexpr int kStartBoundMs = 10000;

// The first line the daemon prints (its address), waiting at most the bound.
std::string ReadAddress(int descriptor) {
  std::string line;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartBoundMs);
  // Polling in slices of 100 ms lets the deadline be checked even while the daemon prints nothing.
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd entry{descriptor, POLLIN, 0};
    if (::poll(&entry, 1, 100) <= 0) {
      continue;
    }
    char c = 0;
    if (::read(descriptor, &c, 1) != 1) {
      break;
    }
    if (c == '\n') {
      return line;
    }
    line += c;
  }
  return {};
}

}  // namespace

PrivateBus::PrivateBus() {
  int pipe_ends[2];
  if (::pipe(pipe_ends) != 0) {
    return;
  }
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(pipe_ends[1], STDOUT_FILENO);
    ::close(pipe_ends[0]);
    ::close(pipe_ends[1]);
    char program[] = "dbus-daemon";
    char session[] = "--session";
    char no_fork[] = "--nofork";
    char print[] = "--print-address";
    char* arguments[] = {program, session, no_fork, print, nullptr};
    ::execvp(program, arguments);
    ::_exit(127);
  }
  ::close(pipe_ends[1]);
  if (pid < 0) {
    ::close(pipe_ends[0]);
    return;
  }
  pid_ = pid;
  // The parent has already closed its write end, so a child whose exec failed gives end of file
  // here and the wait stops early with an empty address.
  address_ = ReadAddress(pipe_ends[0]);
  ::close(pipe_ends[0]);
  if (address_.empty()) {
    End();
    return;
  }
  if (const char* previous = std::getenv(kAddressVariable)) {
    previous_address_ = previous;
  }
  ::setenv(kAddressVariable, address_.c_str(), 1);
}

PrivateBus::~PrivateBus() {
  End();
  // address_ stays set after End, so the variable is put back or removed even when the test ended
  // the bus itself.
  if (previous_address_) {
    ::setenv(kAddressVariable, previous_address_->c_str(), 1);
  } else if (!address_.empty()) {
    ::unsetenv(kAddressVariable);
  }
}

bool PrivateBus::End(std::chrono::milliseconds bound) {
  if (pid_ <= 0) {
    return true;
  }
  ::kill(pid_, SIGTERM);
  const auto deadline = std::chrono::steady_clock::now() + bound;
  while (true) {
    int status = 0;
    const pid_t done = ::waitpid(pid_, &status, WNOHANG);
    // A negative result also counts as gone, because there is no child left to wait for.
    if (done == pid_ || done < 0) {
      pid_ = -1;
      return true;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, &status, 0);
      pid_ = -1;
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace test_support
