/*
 * Starts, watches and ends real programs through PosixProcesses and judges the outcome by the
 * files they leave in a temporary folder and by /proc. Start gives an id, and WaitUntilEnded polls
 * it with IsRunning before a test looks at what the program made; End stops a child that would run
 * on. Where a test finds no /proc entry for the id, the child was reaped and is not merely dead,
 * since a zombie keeps its entry. The tests need ordinary tools such as touch, sh and sleep on the
 * search path.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/posix/posix_processes.h"
#include "tests/support/temp_folder.h"

namespace platform {
namespace {

// Real processes end in real time: wait for one with a bound, never unbounded.
bool WaitUntilEnded(Processes& processes, ProcessId id) {
  // A thousand rounds of 10 ms give the process about ten seconds; after that the false result
  // fails the caller's assertion.
  for (int round = 0; round < 1000; ++round) {
    if (!processes.IsRunning(id))
      return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// Directory order is unspecified, so the names go into a set that can be compared as a whole.
std::set<std::string> NamesIn(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

TEST(ProcessesTest, ArgumentsArriveAsTheyAreWithoutAShell) {
  test_support::TempFolder folder;
  // Each of these would be split, expanded or run by a shell.
  const std::vector<std::string> names = {
      "a b.txt",   "quote\"d.txt",    "it's.txt", "$(touch x).txt", "semi;colon.txt",
      "star*.txt", "back\\slash.txt", "`y`.txt",  "pipe|z.txt",     "~home.txt"};
  std::vector<std::string> arguments;
  for (const std::string& name : names)
    arguments.push_back(folder.PathOf(name));

  PosixProcesses processes;
  // A bare name is found on the search path.
  const std::optional<ProcessId> id = processes.Start("touch", arguments, ShowState::kNormal);
  ASSERT_TRUE(id.has_value());
  // The folder may be listed only after touch has ended, or files still to be made would be
  // missed.
  ASSERT_TRUE(WaitUntilEnded(processes, *id));
  // Comparing whole sets catches a stray file as well as a missing one, such as the pieces of "a
  // b.txt" split at its blank.
  EXPECT_EQ(NamesIn(folder.Path()), std::set<std::string>(names.begin(), names.end()));
}

TEST(ProcessesTest, StartFailsClearly) {
  // A program that cannot be run must show in the result of Start itself, not as the id of a child
  // that died at once.
  PosixProcesses processes;
  EXPECT_FALSE(processes.Start("", {}, ShowState::kNormal));
  EXPECT_FALSE(processes.Start("/nonexistent/folder/program", {}, ShowState::kNormal));
  EXPECT_FALSE(processes.Start("no-such-program-of-this-system", {}, ShowState::kNormal));
  // The length 3 keeps the NUL inside the argument. Programs receive C strings, which end at a
  // NUL, so this argument could not arrive whole and is refused.
  EXPECT_FALSE(processes.Start("true", {std::string("a\0b", 3)}, ShowState::kNormal));
}

TEST(ProcessesTest, EndStopsAProcessAndCollectsIt) {
  PosixProcesses processes;
  // The sleep outlasts the test, so the process can only be gone because End stopped it.
  const std::optional<ProcessId> id =
      processes.Start("sleep", {"60"}, ShowState::kMinimizedNoActivate);
  ASSERT_TRUE(id.has_value());
  EXPECT_TRUE(processes.IsRunning(*id));
  EXPECT_TRUE(processes.End(*id));
  EXPECT_FALSE(processes.IsRunning(*id));
  // Collected at once: no zombie is left behind.
  EXPECT_FALSE(std::filesystem::exists("/proc/" + std::to_string(*id)));
  // The child has been reaped, so its id no longer names a process of this object and a second End
  // has nothing to stop.
  EXPECT_FALSE(processes.End(*id));
}

// A shell that says it is ready (so that its TERM handling is in place) and then waits.
struct GraceCase {
  const char* name;
  const char* on_term;  // the shell's trap for TERM
  bool stop_first;      // SIGSTOP before End, as with a hung CAD
  bool expect_asked;    // the process ran its TERM handling before it ended
};

TEST(ProcessesTest, WithAGraceEndAsksFirstAndKillsWhatStaysAfterIt) {
  const GraceCase cases[] = {
      {"ends when asked", "echo asked > asked; exit 0", false, true},
      {"stopped, ends when asked", "echo asked > asked; exit 0", true, true},
      {"ignores the request", "", false, false},
  };
  for (const GraceCase& c : cases) {
    SCOPED_TRACE(c.name);
    test_support::TempFolder folder;
    PosixProcesses processes;
    // Half a second is ample for a shell that wakes every 0.05 s to run its trap, and it keeps the
    // case that ignores TERM short.
    processes.SetEndGrace(std::chrono::milliseconds(500));
    // An empty on_term gives "trap '' TERM", which makes the shell ignore the signal; other texts
    // become its handler. The file "ready" is made after the trap is set, so its presence shows
    // that TERM will be handled as the case wants. The cd makes "ready" and "asked" land in the
    // temporary folder.
    const std::string script = "cd '" + folder.Path() + "' && trap '" + c.on_term +
                               "' TERM && touch ready && while :; do sleep 0.05; done";
    const std::optional<ProcessId> id = processes.Start("sh", {"-c", script}, ShowState::kNormal);
    ASSERT_TRUE(id.has_value());
    // Without this wait TERM could arrive before the trap is set, and the shell would die by the
    // default action without writing "asked".
    for (int round = 0; round < 1000 && !std::filesystem::exists(folder.PathOf("ready")); ++round)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(std::filesystem::exists(folder.PathOf("ready")));
    // A stopped process runs its TERM handler only once it is continued, so for "asked" to appear
    // End must also wake it.
    if (c.stop_first)
      kill(static_cast<pid_t>(*id), SIGSTOP);

    EXPECT_TRUE(processes.End(*id));
    EXPECT_FALSE(processes.IsRunning(*id));
    EXPECT_FALSE(std::filesystem::exists("/proc/" + std::to_string(*id)));
    // Only the trap writes "asked", so the file tells an end by request from an end by SIGKILL,
    // which lets no handler run.
    EXPECT_EQ(std::filesystem::exists(folder.PathOf("asked")), c.expect_asked);
  }
}

TEST(ProcessesTest, EndedChildrenAreCollectedWithoutEnd) {
  PosixProcesses processes;
  const std::optional<ProcessId> id = processes.Start("/bin/true", {}, ShowState::kNormal);
  ASSERT_TRUE(id.has_value());
  ASSERT_TRUE(WaitUntilEnded(processes, *id));
  // End was not called, so the child must have been reaped by the time IsRunning first answered
  // false.
  EXPECT_FALSE(std::filesystem::exists("/proc/" + std::to_string(*id)));
}

TEST(ProcessesTest, IdsThatNameNoSingleProcessAreRefused) {
  PosixProcesses processes;
  // Passed on unchecked, these would reach every process or a process group.
  for (const ProcessId id : {0u, 0xFFFFFFFFu, 0x80000000u, 0xFFFFFFFEu}) {
    // Seen as a signed 32-bit pid, 0xFFFFFFFF is -1, which kill takes as every process it may
    // signal, and 0 is the caller's own group. The other two are negative too and would name
    // groups: 0xFFFFFFFE is -2, which is group 2.
    EXPECT_FALSE(processes.End(id)) << id;
    EXPECT_FALSE(processes.IsRunning(id)) << id;
  }
}

TEST(ProcessesTest, RunningNamesHoldThisProgramAndAStartedOne) {
  PosixProcesses processes;
  const std::optional<ProcessId> id = processes.Start("sleep", {"60"}, ShowState::kNormal);
  ASSERT_TRUE(id.has_value());
  const std::optional<std::vector<std::string>> names = processes.RunningExecutableNames();
  // Ended before the assertions, because a failing ASSERT leaves the test at once and would skip
  // this call.
  processes.End(*id);
  ASSERT_TRUE(names.has_value());
  // The link leads to the full path of this test program; only its file name is compared, as the
  // list holds names without folders.
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").filename().string();
  const auto contains = [&](const std::string& name) {
    return std::find(names->begin(), names->end(), name) != names->end();
  };
  EXPECT_TRUE(contains(self)) << self;
  EXPECT_TRUE(contains("sleep"));
  for (const std::string& name : *names) {
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(name.find('/'), std::string::npos) << name;
  }
}

TEST(ProcessesTest, ViewerGetsThePathAsOneArgument) {
  test_support::TempFolder folder;
  // The blank in the name matters: split there, touch would make two other files and the log would
  // not exist.
  const std::string log = folder.PathOf("Tessaro Log.htm");
  // "touch" stands in for the desktop's viewer: the file it makes proves what it was given.
  PosixProcesses processes("touch");
  const ViewerLaunch launch = processes.OpenWithDefaultViewer(log, ShowState::kMinimizedNoActivate);
  EXPECT_TRUE(launch.ok);
  ASSERT_TRUE(launch.process.has_value());
  ASSERT_TRUE(WaitUntilEnded(processes, *launch.process));
  EXPECT_TRUE(std::filesystem::exists(log));
}

TEST(ProcessesTest, MissingViewerIsReported) {
  PosixProcesses processes("/nonexistent/viewer");
  const ViewerLaunch launch = processes.OpenWithDefaultViewer("/tmp/x.htm", ShowState::kNormal);
  EXPECT_FALSE(launch.ok);
  EXPECT_FALSE(launch.process.has_value());
  EXPECT_FALSE(processes.OpenWithDefaultViewer("", ShowState::kNormal).ok);
}

// The started program finds its show state in its environment, whatever this program had
// been given itself.
TEST(ProcessesTest, ShowStateGoesToTheProgramInItsEnvironment) {
  // The child would inherit this value, so Start has to replace the variable and not merely set it
  // where it is missing.
  setenv(kShowStateVariable, "stale", 1);
  struct Case {
    ShowState show;
    const char* text;
  };
  for (const Case& c : {Case{ShowState::kNormal, "normal"},
                        Case{ShowState::kMinimizedNoActivate, "minimized-noactivate"}}) {
    SCOPED_TRACE(c.text);
    test_support::TempFolder folder;
    const std::string out = folder.PathOf("show.txt");
    PosixProcesses processes;
    // "sh -c" takes the argument after the script as $0, so the output path reaches the
    // redirection without being pasted into the script text. The pattern from ^ to = keeps a
    // variable whose name merely contains this one out of the result.
    const std::optional<ProcessId> id = processes.Start(
        "sh", {"-c", std::string("env | grep ^") + kShowStateVariable + "= > \"$0\"", out}, c.show);
    ASSERT_TRUE(id.has_value());
    ASSERT_TRUE(WaitUntilEnded(processes, *id));
    std::ifstream file(out);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, std::string(kShowStateVariable) + "=" + c.text + "\n");
  }
  // The environment belongs to the whole test program, so the variable is removed for the tests
  // that follow.
  unsetenv(kShowStateVariable);
}

}  // namespace
}  // namespace platform
