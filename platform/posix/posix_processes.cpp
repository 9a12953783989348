#include "platform/posix/posix_processes.h"

#include <signal.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>

#include <cerrno>
#include <climits>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

extern char** environ;

namespace platform {
namespace {

// Ids beyond this would reach process groups or every process through kill().
bool IsValidId(ProcessId id) {
  return id > 0 && id <= static_cast<ProcessId>(INT_MAX);
}

bool HasNul(const std::string& text) {
  return text.find('\0') != std::string::npos;
}

// A process that has ended but was not collected by its parent still answers kill().
bool IsZombie(ProcessId id) {
  std::ifstream stat("/proc/" + std::to_string(id) + "/stat");
  std::string line;
  if (!std::getline(stat, line))
    return false;
  // The state follows the command name, which is in parentheses and may contain blanks.
  const std::size_t close = line.rfind(')');
  if (close == std::string::npos || close + 2 >= line.size())
    return false;
  return line[close + 2] == 'Z' || line[close + 2] == 'X';
}

// Owns the spawn attributes so that every way out releases them.
class SpawnSettings {
 public:
  SpawnSettings() {
    ok_ = posix_spawn_file_actions_init(&actions_) == 0;
    if (!ok_)
      return;
    ok_ = posix_spawnattr_init(&attributes_) == 0;
    if (!ok_) {
      posix_spawn_file_actions_destroy(&actions_);
      return;
    }
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    // The new program inherits no descriptors of ours beyond the standard three.
    posix_spawn_file_actions_addclosefrom_np(&actions_, 3);
#endif
    // A clean signal state, whatever this thread blocks or ignores.
    sigset_t empty;
    sigemptyset(&empty);
    posix_spawnattr_setsigmask(&attributes_, &empty);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int signal_number : {SIGPIPE, SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGCHLD}) {
      sigaddset(&defaults, signal_number);
    }
    posix_spawnattr_setsigdefault(&attributes_, &defaults);
    posix_spawnattr_setflags(&attributes_,
                             static_cast<short>(POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF));
  }
  ~SpawnSettings() {
    if (!ok_)
      return;
    posix_spawnattr_destroy(&attributes_);
    posix_spawn_file_actions_destroy(&actions_);
  }
  SpawnSettings(const SpawnSettings&) = delete;
  SpawnSettings& operator=(const SpawnSettings&) = delete;

  bool Ok() const {
    return ok_;
  }
  const posix_spawn_file_actions_t* Actions() const {
    return &actions_;
  }
  const posix_spawnattr_t* Attributes() const {
    return &attributes_;
  }

 private:
  bool ok_ = false;
  posix_spawn_file_actions_t actions_{};
  posix_spawnattr_t attributes_{};
};

// This program's environment with the show state of the new program in place of any that
// this program was given itself.
std::vector<std::string> EnvironmentWithShowState(ShowState show) {
  const std::string prefix = std::string(kShowStateVariable) + "=";
  std::vector<std::string> texts;
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    std::string text(*entry);
    if (!text.starts_with(prefix))
      texts.push_back(std::move(text));
  }
  texts.push_back(prefix + ShowStateText(show));
  return texts;
}

}  // namespace

PosixProcesses::PosixProcesses(std::string viewer) : viewer_(std::move(viewer)) {}

PosixProcesses::~PosixProcesses() {
  ReapFinished();
}

std::optional<ProcessId> PosixProcesses::Start(const std::string& executable,
                                               const std::vector<std::string>& arguments,
                                               ShowState show) {
  ReapFinished();
  if (executable.empty() || HasNul(executable))
    return std::nullopt;
  for (const std::string& argument : arguments) {
    if (HasNul(argument))
      return std::nullopt;
  }
  std::vector<std::string> texts;
  texts.reserve(arguments.size() + 1);
  texts.push_back(executable);
  texts.insert(texts.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  argv.reserve(texts.size() + 1);
  for (std::string& text : texts)
    argv.push_back(text.data());
  argv.push_back(nullptr);

  SpawnSettings settings;
  if (!settings.Ok())
    return std::nullopt;
  std::vector<std::string> environment_texts = EnvironmentWithShowState(show);
  std::vector<char*> environment;
  environment.reserve(environment_texts.size() + 1);
  for (std::string& text : environment_texts)
    environment.push_back(text.data());
  environment.push_back(nullptr);
  pid_t pid = 0;
  // A bare name is looked up on the search path, as a command line without a folder would be.
  const bool has_folder = executable.find('/') != std::string::npos;
  const int result = has_folder
                         ? posix_spawn(&pid, executable.c_str(), settings.Actions(),
                                       settings.Attributes(), argv.data(), environment.data())
                         : posix_spawnp(&pid, executable.c_str(), settings.Actions(),
                                        settings.Attributes(), argv.data(), environment.data());
  if (result != 0 || pid <= 0)
    return std::nullopt;
  const auto id = static_cast<ProcessId>(pid);
  std::lock_guard lock(mutex_);
  children_.insert(id);
  return id;
}

bool PosixProcesses::EndedWhenAsked(ProcessId id) {
  const auto pid = static_cast<pid_t>(id);
  if (kill(pid, SIGTERM) != 0)
    return false;
  kill(pid, SIGCONT);
  const auto deadline = std::chrono::steady_clock::now() + end_grace_;
  for (;;) {
    {
      std::lock_guard lock(mutex_);
      if (children_.count(id) > 0) {
        int status = 0;
        const pid_t result = waitpid(pid, &status, WNOHANG);
        if (result > 0 || (result < 0 && errno == ECHILD)) {
          children_.erase(id);
          return true;
        }
      } else if ((kill(pid, 0) != 0 && errno == ESRCH) || IsZombie(id)) {
        return true;
      }
    }
    if (std::chrono::steady_clock::now() >= deadline)
      return false;
    const timespec pause{0, 10'000'000};
    nanosleep(&pause, nullptr);
  }
}

bool PosixProcesses::End(ProcessId id) {
  if (!IsValidId(id))
    return false;
  if (end_grace_.count() > 0 && EndedWhenAsked(id))
    return true;
  const auto pid = static_cast<pid_t>(id);
  if (kill(pid, SIGKILL) != 0) {
    ReapFinished();
    return false;
  }
  std::lock_guard lock(mutex_);
  if (children_.erase(id) > 0) {
    // SIGKILL cannot be caught, so this wait ends as soon as the kernel has ended it.
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  return true;
}

bool PosixProcesses::IsRunning(ProcessId id) {
  if (!IsValidId(id))
    return false;
  // A child of ours that has ended is collected here, so it no longer answers below.
  ReapFinished();
  const auto pid = static_cast<pid_t>(id);
  if (kill(pid, 0) != 0 && errno != EPERM)
    return false;
  if (IsZombie(id)) {
    // It ended after the collection above: a child of ours is collected now, not left behind.
    ReapFinished();
    return false;
  }
  return true;
}

std::optional<std::vector<std::string>> PosixProcesses::RunningExecutableNames() {
  ReapFinished();
  namespace fs = std::filesystem;
  std::error_code error;
  fs::directory_iterator it("/proc", error);
  if (error)
    return std::nullopt;
  std::vector<std::string> names;
  for (; it != fs::directory_iterator(); it.increment(error)) {
    if (error)
      break;
    const std::string entry = it->path().filename().string();
    if (entry.empty() || entry.find_first_not_of("0123456789") != std::string::npos)
      continue;
    std::error_code link_error;
    const fs::path target = fs::read_symlink(it->path() / "exe", link_error);
    // Kernel threads and other users' processes give no executable: left out.
    if (link_error || target.empty())
      continue;
    std::string name = target.filename().string();
    static constexpr std::string_view kDeleted = " (deleted)";
    if (name.size() > kDeleted.size() && name.ends_with(kDeleted)) {
      name.resize(name.size() - kDeleted.size());
    }
    if (!name.empty())
      names.push_back(std::move(name));
  }
  return names;
}

ViewerLaunch PosixProcesses::OpenWithDefaultViewer(const std::string& path, ShowState show) {
  ViewerLaunch launch;
  if (path.empty())
    return launch;
  // A name that starts with '-' must not be taken for an option of the viewer.
  const std::string argument = path.front() == '-' ? "./" + path : path;
  launch.process = Start(viewer_, {argument}, show);
  launch.ok = launch.process.has_value();
  return launch;
}

void PosixProcesses::ReapFinished() {
  std::lock_guard lock(mutex_);
  for (auto it = children_.begin(); it != children_.end();) {
    int status = 0;
    const pid_t result = waitpid(static_cast<pid_t>(*it), &status, WNOHANG);
    // Collected now, or no longer our child to collect.
    if (result > 0 || (result < 0 && errno == ECHILD)) {
      it = children_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace platform
