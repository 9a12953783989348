/*
 * Runs the shared read tables against IniProfile and adds the cases they leave out: UTF-16 files
 * and a missing file. Each table test turns a row into a small file in a temporary folder and
 * compares one reading with the row's expected value. The rows' notes on the system's functions
 * are not consulted, so the project must meet every row.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/ini_profile.h"
#include "tests/platform/profile_cases.h"
#include "tests/support/temp_folder.h"

namespace platform {
namespace {

using profile_cases::Utf16LeFile;

using profile_cases::CutCase;
using profile_cases::CutCases;
using profile_cases::IntCase;
using profile_cases::IntCases;
using profile_cases::ReadCase;
using profile_cases::ReadCases;

// Callers read texts with the default "err" into 260 characters.
std::string ReadText(const std::string& path, const char* section, const char* key) {
  // A new profile for each reading means that nothing remembered from the previous row, which used
  // the same path, can affect the answer.
  IniProfile profile;
  return profile.GetString(path, section, key, "err", 260);
}

TEST(ProfileReadTest, TextsFollowTheLineRules) {
  test_support::TempFolder folder;
  for (const ReadCase& c : ReadCases()) {
    const std::string path = folder.WriteFile("Parameter.ini", c.file);
    EXPECT_EQ(ReadText(path, c.section, c.key), c.expected) << c.what;
  }
}

TEST(ProfileReadTest, ValuesAndDefaultsAreCutToTheBuffer) {
  test_support::TempFolder folder;
  IniProfile profile;
  for (const CutCase& c : CutCases()) {
    std::string file = "[s]\r\n";
    // For a null value the key line is left out, which makes the key missing; an empty value would
    // still write "k=".
    if (c.value != nullptr)
      file += std::string("k=") + c.value + "\r\n";
    const std::string path = folder.WriteFile("cut.ini", file);
    EXPECT_EQ(profile.GetString(path, "s", "k", c.default_value, c.buffer_size), c.expected)
        << c.what;
  }
}

TEST(ProfileReadTest, IntegersAreReadAsTheLeadingNumberInTheBaseOfItsPrefix) {
  test_support::TempFolder folder;
  IniProfile profile;
  for (const IntCase& c : IntCases()) {
    std::string file = "[Setting]\n";
    if (c.value != nullptr)
      file += std::string("Time=") + c.value + "\n";
    const std::string path = folder.WriteFile("int.ini", file);
    // The file spells the key "Time" and the call asks for "time", so each row also relies on
    // names matching without regard to case.
    EXPECT_EQ(profile.GetInt(path, "Setting", "time", -2), c.expected)
        << (c.value ? c.value : "(missing)");
  }
}

TEST(ProfileReadTest, Utf16FilesAreReadAsUtf16) {
  test_support::TempFolder folder;
  const std::string path = folder.WriteFile(
      "ParametricParameter.ini", Utf16LeFile(u"[Path]\r\nTargetPath=C:\\\u6750\r\n[\u00C4]\r\nTime="
                                             u" 42x\r\nMask=0x2A\r\nName=\"a\U0001F600\"\n"));
  IniProfile profile;
  // Names go in and texts come out as UTF-8 whatever the file's encoding: U+6750 is one unit in
  // the file and three bytes here.
  EXPECT_EQ(profile.GetString(path, "path", "TARGETPATH", "err", 260), "C:\\\xE6\x9D\x90");
  EXPECT_EQ(profile.GetInt(path, "\xC3\xA4", "time", -2), 42);
  EXPECT_EQ(profile.GetInt(path, "\xC3\xA4", "mask", -2), 42);
  EXPECT_EQ(profile.GetString(path, "\xC3\x84", "Name", "err", 260), "a\xF0\x9F\x98\x80");
  // A size of 3 leaves 2 units, too few for "a" and the pair after it, so the pair is left out
  // whole.
  EXPECT_EQ(profile.GetString(path, "\xC3\x84", "Name", "err", 3), "a");
  EXPECT_EQ(profile.GetString(path, "\xC3\x84", "Missing", "err", 260), "err");
}

TEST(ProfileReadTest, MissingFileGivesTheDefaults) {
  test_support::TempFolder folder;
  IniProfile profile;
  // The parent folder is missing too, and that must read the same as a missing file.
  const std::string path = folder.PathOf("none/Parameter.ini");
  EXPECT_EQ(profile.GetString(path, "s", "k", "err", 260), "err");
  EXPECT_EQ(profile.GetInt(path, "s", "k", -2), -2);
}

}  // namespace
}  // namespace platform
