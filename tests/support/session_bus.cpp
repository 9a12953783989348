/*
 * Provides one D-Bus session bus for the whole test program. A non-empty address already in the
 * environment is taken as it is; otherwise a dbus-daemon is looked up on PATH and spawned, and its
 * address and process id are read from a pipe. The address goes into the environment for D-Bus
 * clients used later, and the id is kept for an exit handler that ends the daemon. The outcome is
 * worked out once, and later callers get the same answer.
 */
#include "tests/support/session_bus.h"

#include <signal.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <sstream>
#include <vector>

extern char** environ;

namespace test_support {
namespace {

pid_t daemon_pid = 0;

void EndDaemon() {
  // The id is zero until a private daemon has reported its own, and kill with 0 would signal this
  // program's whole process group.
  if (daemon_pid > 0) {
    ::kill(daemon_pid, SIGTERM);
  }
}

std::optional<std::string> FindInPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path != nullptr ? path : "/usr/bin:/bin");
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    const std::filesystem::path candidate = std::filesystem::path(folder) / name;
    if (::access(candidate.c_str(), X_OK) == 0) {
      return candidate.string();
    }
  }
  return std::nullopt;
}

// Starts "dbus-daemon --session --fork" with its address and process id printed on a pipe;
// nothing said when that works, else why not.
std::optional<std::string> StartPrivateBus() {
  const std::optional<std::string> daemon = FindInPath("dbus-daemon");
  if (!daemon) {
    return "D-Bus is not installed (no dbus-daemon on PATH): the end-to-end tests need a "
           "session bus";
  }
  int pipe_fds[2];
  if (::pipe(pipe_fds) != 0) {
    return "no pipe for dbus-daemon";
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Descriptor 1 becomes the pipe's write end, which is where both print options send their lines.
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], 1);
  posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
  std::vector<std::string> words = {*daemon, "--session", "--fork", "--print-address=1",
                                    "--print-pid=1"};
  // argv points into the strings of words, so words must not change until the spawn has returned.
  std::vector<char*> argv;
  for (std::string& word : words) {
    argv.push_back(word.data());
  }
  argv.push_back(nullptr);
  pid_t starter = 0;
  const int spawned =
      posix_spawn(&starter, daemon->c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipe_fds[1]);
  if (spawned != 0) {
    ::close(pipe_fds[0]);
    return "dbus-daemon could not be started";
  }
  std::string output;
  char buffer[256];
  ssize_t got = 0;
  // The forked daemon keeps the pipe open: read until both lines are there.
  while (std::count(output.begin(), output.end(), '\n') < 2 &&
         (got = ::read(pipe_fds[0], buffer, sizeof buffer)) > 0) {
    output.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(pipe_fds[0]);
  // With --fork the spawned process exits once the daemon is in the background, so this reaps the
  // starter and not the daemon.
  int status = 0;
  ::waitpid(starter, &status, 0);
  std::istringstream lines(output);
  std::string address;
  std::string pid;
  std::getline(lines, address);
  std::getline(lines, pid);
  if (address.empty() || pid.empty()) {
    return "dbus-daemon did not report its address";
  }
  // The daemon is not a direct child, so the id it printed is what EndDaemon needs to signal it.
  daemon_pid = static_cast<pid_t>(std::stol(pid));
  std::atexit(EndDaemon);
  ::setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
  return std::nullopt;
}

}  // namespace

std::optional<std::string> EnsureSessionBus() {
  static std::once_flag once;
  static std::optional<std::string> reason;
  std::call_once(once, [] {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // A variable that is set but empty counts as no bus.
    if (address != nullptr && *address != '\0') {
      return;
    }
    reason = StartPrivateBus();
  });
  return reason;
}

}  // namespace test_support
