/*
 * Checks which file a program name resolves to, and that Win32Processes keeps to the same answer
 * when it starts one. Expected paths are built from the system folder and from the test child
 * beside the test program, then compared through SamePath. The last test changes the working
 * folder, which belongs to the whole process, so WorkingFolderScope has to put the old one back
 * before other tests run.
 */
#include "platform/win32/win32_program_search.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "platform/paths.h"
#include "platform/win32/win32_processes.h"
#include "platform/win32/win32_program_folder.h"
#include "platform/win32/win32_text.h"
#include "tests/platform/win32/win32_test_child.h"
#include "tests/support/temp_folder.h"

namespace platform {
namespace {

std::string SystemFolder() {
  wchar_t folder[MAX_PATH + 1] = {};
  GetSystemDirectoryW(folder, MAX_PATH + 1);
  return NarrowText(folder);
}

// Compares text without regard to case, so "CMD.exe" equals "cmd.exe"; two different spellings of
// one folder would still count as different.
bool SamePath(const std::string& a, const std::string& b) {
  return _wcsicmp(WideText(a).c_str(), WideText(b).c_str()) == 0;
}

// Makes the folder the working folder for as long as it lives.
class WorkingFolderScope {
 public:
  explicit WorkingFolderScope(const std::string& folder) {
    GetCurrentDirectoryW(MAX_PATH, before_);
    SetCurrentDirectoryW(WideText(folder).c_str());
  }
  ~WorkingFolderScope() { SetCurrentDirectoryW(before_); }
  WorkingFolderScope(const WorkingFolderScope&) = delete;
  WorkingFolderScope& operator=(const WorkingFolderScope&) = delete;

 private:
  wchar_t before_[MAX_PATH] = {};
};

// A name without an extension is expected to gain ".exe" and otherwise keep its spelling: "CMD"
// gives "CMD.exe".
TEST(Win32ProgramSearchTest, ABareNameIsFoundInTheTrustedFolders) {
  const struct {
    const char* name;
    std::string expected;
  } cases[] = {
      {"cmd.exe", JoinPath(SystemFolder(), "cmd.exe")},
      {"CMD", JoinPath(SystemFolder(), "CMD.exe")},
      {"win32_test_child.exe", win32_test_child::Path()},
      {"win32_test_child", win32_test_child::Path()},
  };
  for (const auto& c : cases) {
    const std::optional<std::string> found = SearchProgram(c.name);
    ASSERT_TRUE(found.has_value()) << c.name;
    EXPECT_TRUE(SamePath(*found, c.expected)) << c.name << ": " << *found;
  }
}

// "C:cmd.exe" has no slash but still names a place, the current folder of drive C, so it counts as
// a name with a folder.
TEST(Win32ProgramSearchTest, NamesWithAFolderAndUnknownNamesGiveNothing) {
  for (const char* name :
       {"", "no-such-program-of-this-system", "sub\\cmd.exe", "C:cmd.exe", "./cmd.exe"}) {
    EXPECT_FALSE(SearchProgram(name).has_value()) << name;
  }
}

TEST(Win32ProgramSearchTest, AProgramInTheWorkingFolderIsNeitherFoundNorStarted) {
  test_support::TempFolder folder;
  const std::string planted = folder.PathOf("tf_planted_program.exe");
  ASSERT_NE(CopyFileW(WideText(win32_test_child::Path()).c_str(), WideText(planted).c_str(), TRUE),
            0);
  // Declared after the temporary folder, so it is destroyed first: Windows does not remove a
  // folder that is still a process's working folder.
  const WorkingFolderScope working(folder.Path());
  EXPECT_FALSE(SearchProgram("tf_planted_program.exe").has_value());
  Win32Processes processes;
  EXPECT_FALSE(
      processes.Start("tf_planted_program.exe", {"echo", folder.PathOf("out")}, ShowState::kNormal)
          .has_value());
  // The same file by its path starts.
  const std::optional<ProcessId> id =
      processes.Start(planted, {"echo", folder.PathOf("out")}, ShowState::kNormal);
  ASSERT_TRUE(id.has_value());
  EXPECT_TRUE(win32_test_child::ReadEcho(folder.PathOf("out")).has_value());
  // The program must have ended before the temporary folder goes, because Windows does not delete
  // the file of a running program.
  EXPECT_TRUE(win32_test_child::WaitUntilEnded(processes, *id));
}

}  // namespace
}  // namespace platform
