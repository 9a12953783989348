/*
 * Checks which targets may be handed to the system's default viewer, and what reaches that viewer
 * when one is. MayOpenWithViewer is tested alone on a table of texts, with no file needed. For a
 * real opening, ViewerTypeScope registers a file type whose viewer is the test child, and the
 * child's echo file then shows the arguments and show state it received. The registry entries last
 * only as long as that scope.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "platform/win32/win32_processes.h"
#include "platform/win32/win32_shell_open.h"
#include "platform/win32/win32_text.h"
#include "tests/platform/win32/win32_test_child.h"
#include "tests/support/temp_folder.h"

namespace platform {
namespace {

// The refused rows include programs in disguise. Windows drops trailing dots and blanks from a
// file name, so "run.exe . ." would open run.exe; a "#topic" or "?q" after a file URL is not part
// of its extension; and "a.htm:hidden.exe" names a stream inside a.htm. A path without any
// extension may be opened.
TEST(Win32ViewerTest, ProgramsScriptsShortcutsAndOtherSchemesAreNotOpened) {
  const struct {
    const char* target;
    bool may_open;
  } cases[] = {
      {R"(C:\logs\TessaroLog.htm)", true},
      {R"(C:\logs\a b\result.txt)", true},
      {R"(\\server\share\log.htm)", true},
      {"file:///C:/help/tessaro.htm#topic-3", true},
      {"https://example.invalid/help.htm", true},
      {R"(C:\logs\no extension)", true},
      {R"(C:\logs\run.exe)", false},
      {R"(C:\logs\RUN.EXE)", false},
      {R"(C:\logs\run.exe.)", false},
      {R"(C:\logs\run.exe . .)", false},
      {"setup.msi", false},
      {R"(C:\a\b.bat)", false},
      {R"(C:\a\b.cmd)", false},
      {R"(C:\a\b.lnk)", false},
      {R"(C:\a\b.vbs)", false},
      {R"(C:\a\b.js)", false},
      {R"(C:\a\b.ps1)", false},
      {R"(\\server\share\x.scr)", false},
      {"file:///C:/a/x.exe#topic-1", false},
      {"file:///C:/a/x.exe?q", false},
      {"mailto:someone@example.invalid", false},
      {"ms-settings:display", false},
      {"javascript:alert(1)", false},
      {"ftp://example.invalid/a.htm", false},
      {R"(C:\logs\a.htm:hidden.exe)", false},
      {"", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MayOpenWithViewer(c.target), c.may_open) << c.target;
  }
  // The length is given because the text holds a NUL: 5 characters, the NUL and 4 more make 10.
  // Without it the string would end at "a.htm", which is a different case.
  EXPECT_FALSE(MayOpenWithViewer(std::string("a.htm\0.exe", 10)));
}

// A file type of the test's own, whose "open" runs the test child in its echo mode; removed at
// the end. Windows takes a user's file types from the current user's classes; Wine 8 looks them
// up among the machine's classes only, so the type goes there too where that may be written.
class ViewerTypeScope {
 public:
  // The extension is given with its dot, since it is appended unchanged to "Software\Classes\" to
  // form the key.
  ViewerTypeScope(const std::string& extension, const std::string& out) : extension_(extension) {
    // The shell puts the opened file's path in place of %1; the quotes around it keep a path with
    // blanks in one argument.
    const std::string command = "\"" + win32_test_child::Path() + "\" echo \"" + out + "\" \"%1\"";
    for (const HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
      const bool set = Set(root, std::string(kClassKey) + "\\shell\\open\\command", command) &&
                       Set(root, "Software\\Classes\\" + extension_, kClassName);
      // One root that took both values is enough, so a refused write to the machine's classes does
      // no harm when the user's classes accepted the type.
      ok_ = ok_ || set;
    }
  }
  ~ViewerTypeScope() {
    // Runs whatever ok_ says, so that a type written only in part is removed too; deleting a key
    // that is not there merely returns an error.
    for (const HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
      RegDeleteTreeW(root, WideText("Software\\Classes\\" + extension_).c_str());
      RegDeleteTreeW(root, WideText(kClassKey).c_str());
    }
  }
  ViewerTypeScope(const ViewerTypeScope&) = delete;
  ViewerTypeScope& operator=(const ViewerTypeScope&) = delete;

  bool Ok() const { return ok_; }

 private:
  static constexpr const char* kClassName = "TessaroFormivaTest.Viewer";
  static constexpr const char* kClassKey = "Software\\Classes\\TessaroFormivaTest.Viewer";

  static bool Set(HKEY root, const std::string& key, const std::string& value) {
    const std::wstring text = WideText(value);
    // Creates the key if it is missing and, with no value name, sets its default value, which is
    // where the shell looks. The size is in bytes and includes the terminator: "abc" takes (3 + 1)
    // * 2 = 8.
    return RegSetKeyValueW(root, WideText(key).c_str(), nullptr, REG_SZ, text.c_str(),
                           static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))) ==
           ERROR_SUCCESS;
  }

  std::string extension_;
  bool ok_ = false;
};

TEST(Win32ViewerTest, TheFileGoesToItsTypesViewerAsOneArgumentWithTheShowState) {
  test_support::TempFolder folder;
  // The blanks in this name, and the blanks and "&" in the file's name below, would split or
  // change an argument that was not quoted properly.
  const std::string out = folder.PathOf("echo out");
  const ViewerTypeScope type(".tfviewertest", out);
  ASSERT_TRUE(type.Ok());
  const std::string file = folder.WriteFile("a run log & more.tfviewertest", "log");

  Win32Processes processes;
  const ViewerLaunch launch =
      processes.OpenWithDefaultViewer(file, ShowState::kMinimizedNoActivate);
  ASSERT_TRUE(launch.ok);
  const std::optional<win32_test_child::Echoed> echoed = win32_test_child::ReadEcho(out);
  ASSERT_TRUE(echoed.has_value());
  // The whole list is compared, so a path broken at its blanks or an extra argument fails here.
  EXPECT_EQ(echoed->arguments, std::vector<std::string>{file});
  EXPECT_EQ(echoed->show, SW_SHOWMINNOACTIVE);
  ASSERT_TRUE(launch.process.has_value());
  // Waits for the child before the scopes above remove the file type and the folder.
  EXPECT_TRUE(win32_test_child::WaitUntilEnded(processes, *launch.process));
}

TEST(Win32ViewerTest, WhatCannotBeOpenedFails) {
  test_support::TempFolder folder;
  Win32Processes processes;
  EXPECT_FALSE(processes.OpenWithDefaultViewer("", ShowState::kNormal).ok);
  EXPECT_FALSE(
      processes.OpenWithDefaultViewer(folder.PathOf("missing.txt"), ShowState::kNormal).ok);
  // A program is never run by the viewer's opening, even one that exists.
  const ViewerLaunch program =
      processes.OpenWithDefaultViewer(win32_test_child::Path(), ShowState::kNormal);
  EXPECT_FALSE(program.ok);
  EXPECT_FALSE(program.process.has_value());
}

}  // namespace
}  // namespace platform
