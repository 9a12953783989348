#include "platform/win32/win32_processes.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "platform/paths.h"
#include "platform/win32/win32_services.h"
#include "platform/win32/win32_text.h"
#include "platform/win32/win32_windows.h"
#include "tests/platform/command_line_cases.h"
#include "tests/platform/win32/win32_test_child.h"
#include "tests/support/temp_folder.h"

namespace platform {
namespace {

using win32_test_child::ReadEcho;
using win32_test_child::WaitForFile;
using win32_test_child::WaitUntilEnded;

// The exit code of a process, kept readable through a handle of the test's own.
class ExitCodeWatch {
 public:
  explicit ExitCodeWatch(ProcessId id)
      : handle_(OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id)) {}
  ~ExitCodeWatch() {
    if (handle_ != nullptr)
      CloseHandle(handle_);
  }
  ExitCodeWatch(const ExitCodeWatch&) = delete;
  ExitCodeWatch& operator=(const ExitCodeWatch&) = delete;

  std::optional<DWORD> ExitCode() const {
    DWORD code = 0;
    if (handle_ == nullptr || WaitForSingleObject(handle_, 10'000) != WAIT_OBJECT_0 ||
        GetExitCodeProcess(handle_, &code) == 0)
      return std::nullopt;
    return code;
  }

 private:
  HANDLE handle_;
};

TEST(Win32ProcessesTest, ArgumentsArriveExactlyWithoutAShell) {
  test_support::TempFolder folder;
  const std::string out = folder.PathOf("echo out.bin");
  std::vector<std::string> arguments = {"echo", out};
  const std::vector<std::string> table = command_line_cases::AllArguments();
  arguments.insert(arguments.end(), table.begin(), table.end());

  Win32Processes processes;
  const std::optional<ProcessId> id =
      processes.Start(win32_test_child::Path(), arguments, ShowState::kNormal);
  ASSERT_TRUE(id.has_value());
  const std::optional<win32_test_child::Echoed> echoed = ReadEcho(out);
  ASSERT_TRUE(echoed.has_value());
  ASSERT_EQ(echoed->arguments.size(), table.size());
  for (std::size_t i = 0; i < table.size(); ++i) {
    EXPECT_EQ(echoed->arguments[i], table[i]) << command_line_cases::QuoteCases()[i].what;
  }
  EXPECT_TRUE(WaitUntilEnded(processes, *id));
}

TEST(Win32ProcessesTest, TheShowStateReachesTheProgramInItsStartUpInformation) {
  const struct {
    ShowState show;
    int expected;
  } cases[] = {
      {ShowState::kNormal, SW_SHOWNORMAL},
      {ShowState::kMinimizedNoActivate, SW_SHOWMINNOACTIVE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ShowStateText(c.show));
    test_support::TempFolder folder;
    const std::string out = folder.PathOf("out");
    Win32Processes processes;
    const std::optional<ProcessId> id =
        processes.Start(win32_test_child::Path(), {"echo", out}, c.show);
    ASSERT_TRUE(id.has_value());
    const std::optional<win32_test_child::Echoed> echoed = ReadEcho(out);
    ASSERT_TRUE(echoed.has_value());
    EXPECT_EQ(echoed->show, c.expected);
    EXPECT_TRUE(echoed->arguments.empty());
  }
}

TEST(Win32ProcessesTest, AProgramStartedMinimisedShowsItsWindowMinimised) {
  test_support::TempFolder folder;
  Win32Processes processes;
  Win32Windows windows;
  const std::optional<ProcessId> id = processes.Start(
      win32_test_child::Path(), {"window", folder.PathOf("ready"), folder.PathOf("asked"), "close"},
      ShowState::kMinimizedNoActivate);
  ASSERT_TRUE(id.has_value());
  ASSERT_TRUE(WaitForFile(folder.PathOf("ready")));
  // The system gives a program hidden windows of its own (for input methods): its main window
  // is the one it shows.
  std::vector<WindowHandle> shown;
  for (const WindowHandle window : windows.TopLevelWindowsOfProcess(*id)) {
    if (windows.IsVisible(window))
      shown.push_back(window);
  }
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(windows.IsMinimized(shown.front()));
  EXPECT_FALSE(windows.HasOwner(shown.front()));
  EXPECT_TRUE(processes.End(*id));
  EXPECT_FALSE(windows.Exists(shown.front()));
}

TEST(Win32ProcessesTest, ABareNameIsLookedUpOnTheSearchPath) {
  Win32Processes processes;
  const std::optional<ProcessId> id =
      processes.Start("cmd.exe", {"/c", "exit"}, ShowState::kNormal);
  ASSERT_TRUE(id.has_value());
  EXPECT_TRUE(WaitUntilEnded(processes, *id));
}

TEST(Win32ProcessesTest, StartFailsClearly) {
  const struct {
    const char* what;
    std::string executable;
    std::vector<std::string> arguments;
  } cases[] = {
      {"no program", "", {}},
      {"a missing path", "C:\\no\\such\\folder\\program.exe", {}},
      {"a name found nowhere", "no-such-program-of-this-system.exe", {}},
      {"a quote in the program", "C:\\a\"b.exe", {}},
      {"a NUL in an argument", win32_test_child::Path(), {"echo", std::string("a\0b", 3)}},
      {"a command line beyond the system's limit",
       win32_test_child::Path(),
       {"echo", std::string(40'000, 'x')}},
  };
  Win32Processes processes;
  for (const auto& c : cases) {
    EXPECT_FALSE(processes.Start(c.executable, c.arguments, ShowState::kNormal).has_value())
        << c.what;
  }
}

TEST(Win32ProcessesTest, EndTerminatesAProcessAndItsIdIsGone) {
  test_support::TempFolder folder;
  Win32Processes processes;
  const std::optional<ProcessId> id = processes.Start(
      win32_test_child::Path(), {"wait", folder.PathOf("ready")}, ShowState::kMinimizedNoActivate);
  ASSERT_TRUE(id.has_value());
  ASSERT_TRUE(WaitForFile(folder.PathOf("ready")));
  const ExitCodeWatch watch(*id);
  EXPECT_TRUE(processes.IsRunning(*id));
  EXPECT_TRUE(processes.End(*id));
  EXPECT_FALSE(processes.IsRunning(*id));
  EXPECT_EQ(watch.ExitCode(), 1u);
  // Nothing is left to end.
  EXPECT_FALSE(processes.End(*id));
}

TEST(Win32ProcessesTest, WithAGraceEndAsksTheWindowsToCloseAndTerminatesWhatStays) {
  const struct {
    const char* what;
    const char* mode;      // the child's mode
    const char* on_close;  // what its window does when asked to close
    bool expect_asked;
    DWORD expect_exit_code;  // 0: it ended by itself; 1: it was terminated
  } cases[] = {
      {"a window that closes when asked", "window", "close", true, 0},
      {"a window that ignores the request", "window", "ignore", true, 1},
      {"no window: nobody to ask", "wait", nullptr, false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test_support::TempFolder folder;
    Win32Processes processes;
    processes.SetEndGrace(std::chrono::milliseconds(500));
    std::vector<std::string> arguments = {c.mode, folder.PathOf("ready")};
    if (c.on_close != nullptr) {
      arguments.push_back(folder.PathOf("asked"));
      arguments.push_back(c.on_close);
    }
    const std::optional<ProcessId> id =
        processes.Start(win32_test_child::Path(), arguments, ShowState::kMinimizedNoActivate);
    ASSERT_TRUE(id.has_value());
    ASSERT_TRUE(WaitForFile(folder.PathOf("ready")));
    const ExitCodeWatch watch(*id);

    EXPECT_TRUE(processes.End(*id));
    EXPECT_FALSE(processes.IsRunning(*id));
    EXPECT_EQ(watch.ExitCode(), c.expect_exit_code);
    EXPECT_EQ(
        GetFileAttributesW(WideText(folder.PathOf("asked")).c_str()) != INVALID_FILE_ATTRIBUTES,
        c.expect_asked);
  }
}

TEST(Win32ProcessesTest, IdsOfNoProcessAreRefusedAndOthersProcessesCount) {
  Win32Processes processes;
  EXPECT_FALSE(processes.End(0));
  EXPECT_FALSE(processes.IsRunning(0));
  // Ids are multiples of four: this one is never given.
  EXPECT_FALSE(processes.IsRunning(0xFFFFFFFDu));
  EXPECT_FALSE(processes.End(0xFFFFFFFDu));
  // A process not started here counts too.
  EXPECT_TRUE(processes.IsRunning(GetCurrentProcessId()));
}

TEST(Win32ProcessesTest, RunningNamesHoldThisProgramAndAStartedOne) {
  test_support::TempFolder folder;
  Win32Processes processes;
  const std::optional<ProcessId> id = processes.Start(
      win32_test_child::Path(), {"wait", folder.PathOf("ready")}, ShowState::kNormal);
  ASSERT_TRUE(id.has_value());
  ASSERT_TRUE(WaitForFile(folder.PathOf("ready")));
  const std::optional<std::vector<std::string>> names = processes.RunningExecutableNames();
  processes.End(*id);
  ASSERT_TRUE(names.has_value());
  const auto contains = [&](const std::string& name) {
    return std::any_of(names->begin(), names->end(), [&](const std::string& running) {
      return _stricmp(running.c_str(), name.c_str()) == 0;
    });
  };
  wchar_t self[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  EXPECT_TRUE(contains(FileNamePart(NarrowText(self)))) << NarrowText(self);
  EXPECT_TRUE(contains("win32_test_child.exe"));
  for (const std::string& name : *names) {
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(name.find_first_of("\\/"), std::string::npos) << name;
  }
}

}  // namespace
}  // namespace platform
