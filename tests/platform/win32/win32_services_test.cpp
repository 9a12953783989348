/*
 * Checks the Windows service bundle against facts the test can get by itself: the path of its own
 * executable, its own process id and configuration files it has just written. The configuration
 * test passes in both the environment lookup and the program folder, so the machine's real
 * settings play no part.
 */
#include "platform/win32/win32_services.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <optional>
#include <string>

#include "platform/paths.h"
#include "platform/win32/win32_text.h"
#include "tests/support/temp_folder.h"

namespace platform {
namespace {

TEST(Win32ServicesTest, TheProgramFolderIsThatOfTheRunningFile) {
  wchar_t self[MAX_PATH] = {};
  ASSERT_NE(GetModuleFileNameW(nullptr, self, MAX_PATH), 0u);
  const std::string folder = Win32ProgramFolder();
  // Joining the folder and the file name must give back the full path: "C:\t" and "a.exe" make
  // "C:\t\a.exe".
  EXPECT_EQ(JoinPath(folder, FileNamePart(NarrowText(self))), NarrowText(self));
  // Code such as win32_test_child::Path appends its own backslash to this folder.
  EXPECT_FALSE(folder.ends_with("\\"));
}

TEST(Win32ServicesTest, TheBundleRunsOnTheSystemsOwnAdapters) {
  Win32Services services;
  EXPECT_EQ(services.editor, Win32TextEditor());
  EXPECT_EQ(services.editor.executable, "notepad.exe");
  EXPECT_TRUE(services.editor.arguments.empty());
  EXPECT_EQ(services.program_folder, Win32ProgramFolder());
  EXPECT_TRUE(services.processes.IsRunning(GetCurrentProcessId()));
  EXPECT_TRUE(services.file_system.IsDirectory(services.program_folder));
  EXPECT_FALSE(services.windows.Exists(kNoWindow));
}

TEST(Win32ServicesTest, TheConfigurationIsTheNamedFileElseTheOneBesideTheProgram) {
  test_support::TempFolder folder;
  const std::string named = folder.WriteFile("named.ini", "[Product]\r\nBaseFolder=C:\\Named\r\n");
  const std::string program = folder.MakeFolder("program");
  folder.WriteFile("program/product.ini", "[Product]\r\nBaseFolder=C:\\Beside\r\n");
  const struct {
    std::optional<std::string> variable;
    std::string base_folder;
  } cases[] = {
      {named, "C:\\Named"},
      // Unset or empty: the file beside the program, never a Linux desktop's places.
      {std::nullopt, "C:\\Beside"},
      {std::string(), "C:\\Beside"},
  };
  for (const auto& one : cases) {
    // The lookup refers to the current row, so it must not be used after this round of the loop.
    const EnvironmentLookup environment = [&one](const std::string& name) {
      if (name == kProductConfigVariable) {
        return one.variable;
      }
      // Every other variable has a value too, so a folder taken from one of them would show up as
      // a wrong base folder.
      return std::optional<std::string>("C:\\elsewhere");
    };
    const ProductConfig config = LoadWin32ProductConfig(environment, program);
    EXPECT_EQ(config.base_folder, one.base_folder) << one.variable.value_or("(unset)");
  }
}

}  // namespace
}  // namespace platform
