// A file read once gives every reading that a reading per key gives, and keeps the file as it
// stood when it was read.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/ini_profile.h"
#include "platform/path_text.h"
#include "platform/settings_reader.h"
#include "tests/platform/profile_cases.h"
#include "tests/support/temp_folder.h"

namespace platform {
namespace {

using profile_cases::Utf16LeFile;

using namespace std::string_literals;

// Compares the two ways of reading with each other, not with fixed results, so odd files can be
// added without working out what they should give.
TEST(ProfileReaderTest, OneReadGivesWhatEachReadingGives) {
  // The s suffix on the second text keeps its inner NUL and what follows it. The last text starts
  // with a NUL, so it needs its length of 12 spelled out.
  const std::vector<std::string> files = {
      // Repeated sections (only the first block counts), repeated keys (the first wins),
      // keys before any section, case and blanks in names, quotes, empty values.
      "k=before\r\n[S]\r\nA = 1\r\na=2\r\n [ s ] \r\nB=3\r\n[T]\r\nC=\"q\"\r\n[S]\r\nD=4\r\n",
      "[Setting]\nTime=0x1F\nName= ' x ' \nEmpty=\nNul=a\0b\n[\xC3\x84]\n\xC3\xA4=umlaut\n"s,
      "[a]\rk=lone cr\r[b]\r\nk==v=\r\nbroken line\r\n[c\r\nk=no section line\r\n",
      Utf16LeFile(u"[S]\r\nA=\u6750\r\nn=0b11\r\n[S]\r\nZ=later\r\n"),
      "",
      std::string("\x00\x01\xFF[S]\nA=\xFF\xFE\n", 12),
  };
  // The empty section asks for keys above the first section line. D and Z lie in repeated [S]
  // blocks, and " S " with " B " tests blanks around names.
  const std::vector<std::pair<std::string, std::string>> names = {
      {"", "k"},
      {"S", "A"},
      {"s", "a"},
      {" S ", " B "},
      {"S", "D"},
      {"T", "C"},
      {"Setting", "Time"},
      {"Setting", "Name"},
      {"Setting", "Empty"},
      {"Setting", "Nul"},
      {"\xC3\xA4", "\xC3\x84"},
      {"a", "k"},
      {"b", "k"},
      {"c", "k"},
      {"S", "n"},
      {"S", "Z"},
      {"Missing", "A"},
  };
  test_support::TempFolder folder;
  IniProfile profile;
  int index = 0;
  for (const std::string& bytes : files) {
    // The index moves on here, so failure messages count files from 1 while the file names start
    // at f0.ini.
    const std::string path = folder.WriteFile("f" + std::to_string(index++) + ".ini", bytes);
    const auto reader = profile.Read(path);
    for (const auto& [section, key] : names) {
      // 260 has room for the whole value, 3 forces cuts, and 1 leaves no room beside the
      // terminator. The default ends in a blank so that both ways must treat that blank alike.
      for (const std::size_t buffer : {260u, 3u, 1u}) {
        EXPECT_EQ(reader->GetString(section, key, "def ", buffer),
                  profile.GetString(path, section, key, "def ", buffer))
            << index << " [" << section << "] " << key << " " << buffer;
      }
      EXPECT_EQ(reader->GetInt(section, key, -2), profile.GetInt(path, section, key, -2))
          << index << " [" << section << "] " << key;
    }
  }
}

TEST(ProfileReaderTest, AReaderKeepsTheFileAsItWasRead) {
  test_support::TempFolder folder;
  IniProfile profile;
  const std::string path = folder.WriteFile("Parameter.ini", "[Setting]\nTime=5\n");
  // The reader is built before the write below, so it must go on giving 5 while a reader built
  // afterwards gives 9.
  const SettingsReader reader(profile, path);
  ASSERT_TRUE(profile.WriteString(path, "Setting", "Time", "9"));
  EXPECT_EQ(reader.Int("Setting", "Time"), 5);
  EXPECT_EQ(SettingsReader(profile, path).Int("Setting", "Time"), 9);
}

TEST(ProfileReaderTest, AFileIsReadAgainWhenItChangedAndParsedOnceWhileItStandsStill) {
  test_support::TempFolder folder;
  IniProfile profile;
  const std::string path = folder.WriteFile("Parameter.ini", "[S]\nA=1\n");
  const std::filesystem::path file = PathFromText(path);
  const auto time_of_first = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
  std::filesystem::last_write_time(file, time_of_first);
  ASSERT_EQ(SettingsReader(profile, path).Int("S", "A"), 1);

  // Bytes of the same size under the same write time: taken as the file already read.
  folder.WriteFile("Parameter.ini", "[S]\nA=2\n");
  std::filesystem::last_write_time(file, time_of_first);
  EXPECT_EQ(SettingsReader(profile, path).Int("S", "A"), 1);
  EXPECT_EQ(profile.GetInt(path, "S", "A", -2), 1);

  // Another program's change of the time or of the size is read.
  std::filesystem::last_write_time(file, time_of_first + std::chrono::seconds(1));
  EXPECT_EQ(SettingsReader(profile, path).Int("S", "A"), 2);
  folder.WriteFile("Parameter.ini", "[S]\nA=33\n");
  std::filesystem::last_write_time(file, time_of_first + std::chrono::seconds(1));
  EXPECT_EQ(SettingsReader(profile, path).Int("S", "A"), 33);
  EXPECT_EQ(profile.GetString(path, "S", "A", "err", 260), "33");

  // A write of our own is always read, even when size and time come out as they were.
  ASSERT_TRUE(profile.WriteString(path, "S", "A", "44"));
  std::filesystem::last_write_time(file, time_of_first + std::chrono::seconds(1));
  EXPECT_EQ(SettingsReader(profile, path).Int("S", "A"), 44);

  // A file written in the last seconds is read each time: its time could stay the same
  // through a change.
  folder.WriteFile("Parameter.ini", "[S]\nA=6\n");
  EXPECT_EQ(SettingsReader(profile, path).Int("S", "A"), 6);
  folder.WriteFile("Parameter.ini", "[S]\nA=7\n");
  EXPECT_EQ(SettingsReader(profile, path).Int("S", "A"), 7);

  // A file that went reads as missing; one that came back is read.
  std::filesystem::remove(file);
  EXPECT_EQ(SettingsReader(profile, path).Int("S", "A"), std::nullopt);
  folder.WriteFile("Parameter.ini", "[S]\nA=5\n");
  EXPECT_EQ(SettingsReader(profile, path).Int("S", "A"), 5);
}

TEST(ProfileReaderTest, ManyFilesReadInTurnEachGiveTheirOwnValues) {
  test_support::TempFolder folder;
  IniProfile profile;
  std::vector<std::string> paths;
  for (int index = 0; index < 20; ++index) {
    paths.push_back(folder.WriteFile("f" + std::to_string(index) + "/Parameter.ini",
                                     "[S]\nA=" + std::to_string(index) + "\n"));
  }
  for (int round = 0; round < 3; ++round) {
    for (int index = 0; index < 20; ++index) {
      EXPECT_EQ(SettingsReader(profile, paths[static_cast<std::size_t>(index)]).Int("S", "A"),
                index);
    }
  }
}

TEST(ProfileReaderTest, TheProgramsReadingMarksMissingKeys) {
  test_support::TempFolder folder;
  IniProfile profile;
  const std::string path =
      folder.WriteFile("Parameter.ini", "[S]\nText=a\nErr=err\nInt=-2\nEmpty=\nBlank=\"\"\n");
  const SettingsReader reader(profile, path);
  EXPECT_EQ(reader.Text("S", "Text"), "a");
  // A stored "err" equals the default that marks a missing key, so Text cannot tell the two apart.
  // The stored -2 below has the same effect for Int.
  EXPECT_EQ(reader.Text("S", "Err"), std::nullopt);
  EXPECT_EQ(reader.Text("S", "None"), std::nullopt);
  EXPECT_EQ(reader.Text("S", "Empty"), "");
  EXPECT_EQ(reader.Int("S", "Int"), std::nullopt);
  // An empty value counts as missing for Int, while a text without a leading number, such as "a",
  // reads as 0.
  EXPECT_EQ(reader.Int("S", "Empty"), std::nullopt);
  EXPECT_EQ(reader.Int("S", "Text"), 0);
  // HasKey does tell a stored "err" from a missing key, and it also finds a key whose value is
  // just a pair of quotes.
  EXPECT_TRUE(reader.HasKey("S", "Err"));
  EXPECT_TRUE(reader.HasKey("S", "Blank"));
  EXPECT_FALSE(reader.HasKey("S", "None"));
  EXPECT_FALSE(SettingsReader(profile, folder.PathOf("none.ini")).HasKey("S", "Text"));
}

}  // namespace
}  // namespace platform
