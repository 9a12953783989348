// A file read once gives every reading that a reading per key gives, and keeps the file as it
// stood when it was read.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ini_profile.h"
#include "platform/settings_reader.h"
#include "tests/platform/profile_cases.h"
#include "tests/support/temp_folder.h"

namespace platform {
namespace {

using profile_cases::Utf16LeFile;

using namespace std::string_literals;

TEST(ProfileReaderTest, OneReadGivesWhatEachReadingGives) {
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
    const std::string path = folder.WriteFile("f" + std::to_string(index++) + ".ini", bytes);
    const auto reader = profile.Read(path);
    for (const auto& [section, key] : names) {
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
  const SettingsReader reader(profile, path);
  ASSERT_TRUE(profile.WriteString(path, "Setting", "Time", "9"));
  EXPECT_EQ(reader.Int("Setting", "Time"), 5);
  EXPECT_EQ(SettingsReader(profile, path).Int("Setting", "Time"), 9);
}

TEST(ProfileReaderTest, TheProgramsReadingMarksMissingKeys) {
  test_support::TempFolder folder;
  IniProfile profile;
  const std::string path =
      folder.WriteFile("Parameter.ini", "[S]\nText=a\nErr=err\nInt=-2\nEmpty=\nBlank=\"\"\n");
  const SettingsReader reader(profile, path);
  EXPECT_EQ(reader.Text("S", "Text"), "a");
  EXPECT_EQ(reader.Text("S", "Err"), std::nullopt);
  EXPECT_EQ(reader.Text("S", "None"), std::nullopt);
  EXPECT_EQ(reader.Text("S", "Empty"), "");
  EXPECT_EQ(reader.Int("S", "Int"), std::nullopt);
  EXPECT_EQ(reader.Int("S", "Empty"), std::nullopt);
  EXPECT_EQ(reader.Int("S", "Text"), 0);
  EXPECT_TRUE(reader.HasKey("S", "Err"));
  EXPECT_TRUE(reader.HasKey("S", "Blank"));
  EXPECT_FALSE(reader.HasKey("S", "None"));
  EXPECT_FALSE(SettingsReader(profile, folder.PathOf("none.ini")).HasKey("S", "Text"));
}

}  // namespace
}  // namespace platform
