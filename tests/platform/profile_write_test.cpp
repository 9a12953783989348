#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/ini_profile.h"
#include "tests/platform/profile_cases.h"
#include "tests/support/temp_folder.h"

namespace platform {
namespace {

using profile_cases::Utf16LeFile;

namespace fs = std::filesystem;

TEST(ProfileWriteTest, EditsTheFileInPlace) {
  test_support::TempFolder folder;
  IniProfile profile;
  int index = 0;
  for (const profile_cases::WriteCase& c : profile_cases::WriteCases()) {
    const std::string name = "case" + std::to_string(index++) + ".ini";
    const std::string path =
        c.before != nullptr ? folder.WriteFile(name, c.before) : folder.PathOf(name);
    EXPECT_TRUE(profile.WriteString(path, c.section, c.key, c.value)) << c.what;
    EXPECT_EQ(test_support::ReadBytes(path), c.after) << c.what;
  }
}

TEST(ProfileWriteTest, Utf16FilesStayUtf16) {
  test_support::TempFolder folder;
  IniProfile profile;
  const std::string path =
      folder.WriteFile("p.ini", Utf16LeFile(u"; \u6CE8\r\n[Path]\r\n TargetPath = x \r\n\r\n"));
  ASSERT_TRUE(profile.WriteString(path, "path", "targetpath", "C:\\\xE6\x9D\x90"));
  ASSERT_TRUE(profile.WriteString(path, "Path", "Time", "5"));
  ASSERT_TRUE(profile.WriteString(path, "Setting", "Name", "a\xF0\x9F\x98\x80"));
  EXPECT_EQ(test_support::ReadBytes(path),
            Utf16LeFile(u"; \u6CE8\r\n[Path]\r\nTargetPath=C:\\\u6750\r\nTime=5\r\n\r\n"
                        u"[Setting]\r\nName=a\U0001F600\r\n"));
  EXPECT_EQ(profile.GetString(path, "Setting", "Name", "err", 260), "a\xF0\x9F\x98\x80");
}

TEST(ProfileWriteTest, RefusedValuesLeaveTheFileAsItWas) {
  struct Refused {
    const char* what;
    const char* section;
    const char* key;
    std::string value;
  };
  const Refused cases[] = {
      {"LF in value", "A", "k", "1\nB=2"},
      {"CR in value", "A", "k", "1\r[B]"},
      {"NUL in value", "A", "k", std::string("1\0", 2)},
      {"line break in section", "A\nB", "k", "1"},
      {"line break in key", "A", "k\r", "1"},
      {"'=' in key", "A", "k=j", "1"},
      {"empty key", "A", " ", "1"},
      {"key that reads as a section", "A", "[k]", "1"},
  };
  test_support::TempFolder folder;
  IniProfile profile;
  const std::string before = "[A]\r\nk=0\r\n";
  const std::string path = folder.WriteFile("r.ini", before);
  for (const Refused& c : cases) {
    EXPECT_FALSE(profile.WriteString(path, c.section, c.key, c.value)) << c.what;
    EXPECT_EQ(test_support::ReadBytes(path), before) << c.what;
  }
}

TEST(ProfileWriteTest, ManyWritesReadBackAndLeaveNoTemporaryFiles) {
  test_support::TempFolder folder;
  IniProfile profile;
  const std::string path = folder.PathOf("Parameter.ini");
  // The second round must replace lines, not add them. Key7 is written as 70 and then 71; as the
  // first of repeated keys wins, an added line would still read as 70.
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < 40; ++i) {
      // Switching sections on each write makes new keys land in the middle of the file as well as
      // at its end.
      const std::string section = i % 2 == 0 ? "Setting" : "Options";
      ASSERT_TRUE(profile.WriteString(path, section, "Key" + std::to_string(i),
                                      std::to_string(i * 10 + round)));
    }
  }
  for (int i = 0; i < 40; ++i) {
    const std::string section = i % 2 == 0 ? "setting" : "options";
    EXPECT_EQ(profile.GetInt(path, section, "key" + std::to_string(i), -2), i * 10 + 1);
  }
  // The one entry allowed is Parameter.ini itself; a temporary file left by one of the 80 writes
  // would raise the count.
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder.Path()))
    ++entries;
  EXPECT_EQ(entries, 1);
}

TEST(ProfileWriteTest, WritesThroughASymbolicLink) {
  test_support::TempFolder folder;
  IniProfile profile;
  const std::string target = folder.WriteFile("real/Tessaro.ini", "[Import]\n");
  const std::string link = folder.PathOf("Tessaro.ini");
  std::error_code error;
  fs::create_symlink(target, link, error);
  if (error)
    GTEST_SKIP() << "this system makes no symbolic links for this user: " << error.message();
  ASSERT_TRUE(profile.WriteString(link, "Import", "AddInMacroOrder", "a,b"));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(test_support::ReadBytes(target), "[Import]\nAddInMacroOrder=a,b\n");
}

TEST(ProfileWriteTest, KeepsThePermissionsOfTheFile) {
  test_support::TempFolder folder;
  IniProfile profile;
  const std::string path = folder.WriteFile("p.ini", "[A]\n");
  const auto perms = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
  fs::permissions(path, perms);
  if (fs::status(path).permissions() != perms)
    GTEST_SKIP() << "the file system keeps no such permissions (Windows keeps only read-only)";
  ASSERT_TRUE(profile.WriteString(path, "A", "k", "v"));
  // A write that swaps in a newly created file would give it default permissions unless the old
  // ones are carried over.
  EXPECT_EQ(fs::status(path).permissions(), perms);
}

}  // namespace
}  // namespace platform
