#include "platform/win32/win32_services.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <string>

#include "platform/paths.h"
#include "platform/win32/win32_text.h"

namespace platform {
namespace {

TEST(Win32ServicesTest, TheProgramFolderIsThatOfTheRunningFile) {
  wchar_t self[MAX_PATH] = {};
  ASSERT_NE(GetModuleFileNameW(nullptr, self, MAX_PATH), 0u);
  const std::string folder = Win32ProgramFolder();
  EXPECT_EQ(JoinPath(folder, FileNamePart(NarrowText(self))), NarrowText(self));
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

}  // namespace
}  // namespace platform
