#include "platform/win32/win32_profile.h"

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

// The null test must come first, since a string_view may not be built from a null pointer. The
// texts are compared, not the addresses.
bool Is(const char* reason, std::string_view known) {
  return reason != nullptr && std::string_view(reason) == known;
}

// The system's functions and the project's reader give the same texts for every row of the
// tables that the system can be held to.
TEST(Win32ProfileTest, ReadsTextsAsTheTablesSay) {
  test_support::TempFolder folder;
  Win32Profile profile;
  for (const profile_cases::ReadCase& c : profile_cases::ReadCases()) {
    if (c.system_differs != nullptr)
      continue;
    const std::string path = folder.WriteFile("Parameter.ini", c.file);
    // "err" as the default tells a key that was not found from one whose value is empty.
    EXPECT_EQ(profile.GetString(path, c.section, c.key, "err", 260), c.expected) << c.what;
  }
}

TEST(Win32ProfileTest, CutsValuesAndDefaultsAsTheTablesSay) {
  test_support::TempFolder folder;
  Win32Profile profile;
  for (const profile_cases::CutCase& c : profile_cases::CutCases()) {
    if (c.system_differs != nullptr)
      continue;
    std::string file = "[s]\r\n";
    // A null value means a file without the key, so the default is what gets returned and cut. The
    // test is also needed because a null pointer may not be appended to a string.
    if (c.value != nullptr)
      file += std::string("k=") + c.value + "\r\n";
    const std::string path = folder.WriteFile("cut.ini", file);
    EXPECT_EQ(profile.GetString(path, "s", "k", c.default_value, c.buffer_size), c.expected)
        << c.what;
  }
}

TEST(Win32ProfileTest, ReadsNumbersAsTheTablesSay) {
  test_support::TempFolder folder;
  Win32Profile profile;
  for (const profile_cases::IntCase& c : profile_cases::IntCases()) {
    if (c.system_differs != nullptr)
      continue;
    std::string file = "[Setting]\n";
    if (c.value != nullptr)
      file += std::string("Time=") + c.value + "\n";
    const std::string path = folder.WriteFile("int.ini", file);
    // The file says "Time" and the call "time": key names are found whatever their case.
    EXPECT_EQ(profile.GetInt(path, "Setting", "time", -2), c.expected)
        << (c.value ? c.value : "(missing)");
  }
}

// Where the system is known to write differently from Windows (Wine rewrites the whole file),
// what it wrote must still read, through the project's reader, as the file Windows writes.
TEST(Win32ProfileTest, WritesAsTheTablesSay) {
  test_support::TempFolder folder;
  Win32Profile profile;
  IniProfile reference;
  int index = 0;
  for (const profile_cases::WriteCase& c : profile_cases::WriteCases()) {
    // Only a different way of writing the same settings can be compared by reading back.
    const bool same_settings = c.system_differs == nullptr ||
                               Is(c.system_differs, profile_cases::kWineRewritesTheFile) ||
                               Is(c.system_differs, profile_cases::kSystemUntrimmedNames);
    if (!same_settings)
      continue;
    const std::string name = "case" + std::to_string(index++) + ".ini";
    const std::string path =
        c.before != nullptr ? folder.WriteFile(name, c.before) : folder.PathOf(name);
    EXPECT_TRUE(profile.WriteString(path, c.section, c.key, c.value)) << c.what;
    if (c.system_differs == nullptr) {
      EXPECT_EQ(test_support::ReadBytes(path), c.after) << c.what;
    }
    const std::string windows_file = folder.WriteFile("windows-" + name, c.after);
    EXPECT_EQ(reference.GetString(path, c.section, c.key, "err", 260),
              reference.GetString(windows_file, c.section, c.key, "err", 260))
        << c.what;
  }
}

TEST(Win32ProfileTest, RefusesWhatCouldNotBeReadBackAsWritten) {
  test_support::TempFolder folder;
  Win32Profile profile;
  const std::string before = "[A]\r\nk=0\r\n";
  const std::string path = folder.WriteFile("r.ini", before);
  EXPECT_FALSE(profile.WriteString(path, "A", "k", "1\nB=2"));
  EXPECT_FALSE(profile.WriteString(path, "A", "k=j", "1"));
  EXPECT_FALSE(profile.WriteString(path, "A", " ", "1"));
  EXPECT_FALSE(profile.WriteString(path, "A", "[k]", "1"));
  EXPECT_EQ(test_support::ReadBytes(path), before);
}

}  // namespace
}  // namespace platform
