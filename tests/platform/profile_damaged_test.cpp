/*
 * Feeds broken files and refused paths to IniProfile and checks that readings fall back to
 * sensible answers and that writes either change the one line or fail and leave the disk as it
 * was. Most tests write raw bytes into a temporary folder, read through the profile, write one key
 * and compare the file byte for byte. The later tests turn to the file system: a folder in the
 * file's place, a missing parent folder and missing rights.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ini_profile.h"
#include "tests/support/temp_folder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using namespace std::string_view_literals;

// The view must come from a literal with the sv suffix, which carries its full length. A plain
// literal would be measured up to its first NUL and the damage after it would be lost.
std::string Bytes(std::string_view text) {
  return std::string(text);
}

TEST(ProfileDamagedTest, DamagedContentGivesSaneAnswers) {
  struct DamagedCase {
    const char* what;
    std::string file;
    const char* key;
    const char* expected_text;
    std::int32_t expected_int;
  };
  // "[s]k=1" is one header line whose text after the bracket is ignored, so no key exists. A
  // big-endian mark leaves the first line starting with two stray bytes, so it is not a header.
  // "k\0=2" does not count as k, which leaves k=3 as the first match. A value that starts with NUL
  // is empty: its text is "" and its number is the default.
  const DamagedCase cases[] = {
      {"binary junk before the section", Bytes("\x01\xFF\xFE[\0]=\x80\x9F\n\x7F\n[s]\0\nk=1\n"sv),
       "k", "1", 1},
      {"binary junk value becomes valid UTF-8", Bytes("[s]\nk=a\xFF\xC3z\n"sv), "k",
       "a\xEF\xBF\xBD\xEF\xBF\xBDz", 0},
      {"NUL bytes in names and lines", Bytes("[s]\n\0\0\0\nk\0=2\nk=3\0\0\n"sv), "k", "3", 3},
      {"NUL first in value", Bytes("[s]\nk=\0 9\n"sv), "k", "", -2},
      {"only brackets and equals", "[\n]\n=\n[s\n[s]\n==\nk==\n", "k", "=", 0},
      {"unterminated quote", "[s]\nk=\"abc\n", "k", "\"abc", 0},
      {"no line end at all", "[s]k=1", "k", "err", -2},
      {"UTF-16 big-endian mark is 8-bit text", "\xFE\xFF[s]\nk=1\n", "k", "err", -2},
  };
  test_support::TempFolder folder;
  // One profile serves every row while the same path is rewritten, so a reading that held on to
  // the previous contents would fail here.
  IniProfile profile;
  for (const DamagedCase& c : cases) {
    const std::string path = folder.WriteFile("d.ini", c.file);
    EXPECT_EQ(profile.GetString(path, "s", c.key, "err", 260), c.expected_text) << c.what;
    EXPECT_EQ(profile.GetInt(path, "s", c.key, -2), c.expected_int) << c.what;
  }
}

TEST(ProfileDamagedTest, JunkBytesSurviveAWrite) {
  test_support::TempFolder folder;
  IniProfile profile;
  // The line after [s] is junk but not blank, so the new key belongs below it, at the very end of
  // the file.
  const std::string junk = Bytes("\x01\xFF\xFE\0\x80[x\n[s]\n\0\xC3=\x9F\n"sv);
  const std::string path = folder.WriteFile("d.ini", junk);
  ASSERT_TRUE(profile.WriteString(path, "s", "k", "v"));
  EXPECT_EQ(test_support::ReadBytes(path), junk + "k=v\n");
}

TEST(ProfileDamagedTest, LinesOfHundredsOfKilobytesAreRead) {
  test_support::TempFolder folder;
  IniProfile profile;
  // 300 << 10 is 307200 bytes. The file holds three such runs, about 921600 bytes, which stays
  // below the limit of 1 << 20 (1048576) that the next test crosses.
  const std::string huge(300 << 10, 'x');
  const std::string path =
      folder.WriteFile("big.ini", "[s]\n" + huge + "\n" + huge + "=1\nk=" + huge + "\nj=5\n");
  EXPECT_EQ(profile.GetString(path, "s", "k", "err", 260), std::string(259, 'x'));
  EXPECT_EQ(profile.GetInt(path, "s", "j", -2), 5);
  EXPECT_EQ(profile.GetInt(path, "s", "k", -2), 0);
  const auto size = fs::file_size(path);
  ASSERT_TRUE(profile.WriteString(path, "s", "j", "6"));
  EXPECT_EQ(profile.GetInt(path, "s", "j", -2), 6);
  // 5 and 6 have the same length, so an equal size shows that the long lines were neither cut nor
  // dropped.
  EXPECT_EQ(fs::file_size(path), size);
}

// A settings file past a megabyte is damage: readings give their defaults and nothing is
// written into it.
// Each refused file is told once, however often it is met, so that the operator learns why
// its settings are not used.
TEST(ProfileDamagedTest, FilesPastAMegabyteAreNeitherReadNorRewrittenAndToldOnce) {
  test_support::TempFolder folder;
  std::vector<std::string> told;
  IniProfile profile([&told](const std::string& path) { told.push_back(path); });
  // j stands before the long value, so a reader that merely cut the file off at the limit would
  // still find 5. Expecting the default shows that the file is refused as a whole.
  const std::string content = "[s]\nj=5\nk=" + std::string(1 << 20, 'x') + "\n";
  const std::string path = folder.WriteFile("big.ini", content);
  const std::string small = folder.WriteFile("small.ini", "[s]\nj=5\n");
  EXPECT_EQ(profile.GetInt(path, "s", "j", -2), -2);
  EXPECT_EQ(profile.GetString(path, "s", "k", "err", 260), "err");
  EXPECT_EQ(profile.Read(path)->GetInt("s", "j", -2), -2);
  EXPECT_FALSE(profile.WriteString(path, "s", "j", "6"));
  EXPECT_EQ(test_support::ReadBytes(path), content);
  EXPECT_EQ(profile.GetInt(small, "s", "j", -2), 5);
  // Two direct readings, one Read and one write met the large file, yet its path is reported once;
  // the small file adds nothing.
  EXPECT_EQ(told, std::vector<std::string>{path});
}

TEST(ProfileDamagedTest, OddByteCountAfterUtf16Mark) {
  test_support::TempFolder folder;
  IniProfile profile;
  // "[s]\nk=1\n" in UTF-16LE and one stray byte.
  const std::string units = Bytes("[\0s\0]\0\n\0k\0=\0001\0\n\0"sv);
  // The stray byte is half a unit and cannot be decoded, so reading has to stop at the last whole
  // unit.
  const std::string path = folder.WriteFile("odd.ini", "\xFF\xFE" + units + "\x41");
  EXPECT_EQ(profile.GetString(path, "s", "k", "err", 260), "1");
  ASSERT_TRUE(profile.WriteString(path, "s", "j", "2"));
  // The new line goes in before the stray byte. Placed after it, each following unit would be
  // shifted by one byte and j could not be read back.
  EXPECT_EQ(test_support::ReadBytes(path),
            "\xFF\xFE" + units + Bytes("j\0=\0002\0\n\0"sv) + "\x41");
  EXPECT_EQ(profile.GetInt(path, "s", "j", -2), 2);
}

TEST(ProfileDamagedTest, Utf16MarkAlone) {
  test_support::TempFolder folder;
  IniProfile profile;
  // The second text adds 0x5B, the low byte of "[", which is not a whole unit. Both files
  // therefore hold no lines, and the write uses CRLF.
  for (const std::string bytes : {"\xFF\xFE", "\xFF\xFE\x5B"}) {
    const std::string path = folder.WriteFile("mark.ini", bytes);
    EXPECT_EQ(profile.GetString(path, "s", "k", "err", 260), "err");
    ASSERT_TRUE(profile.WriteString(path, "s", "k", "v"));
    EXPECT_EQ(test_support::ReadBytes(path),
              "\xFF\xFE" + Bytes("[\0s\0]\0\r\0\n\0k\0=\0v\0\r\0\n\0"sv) + bytes.substr(2));
  }
}

TEST(ProfileDamagedTest, UnpairedSurrogatesInUtf16) {
  test_support::TempFolder folder;
  IniProfile profile;
  // k=<lead>a<trail> : both halves alone become U+FFFD.
  const std::string path = folder.WriteFile("s.ini", Bytes("\xFF\xFE[\0s\0]\0\n\0k\0=\0\x3D\xD8"
                                                           "a\0\x00\xDE\n\0"sv));
  // The expected text is split after \xBD because a hex escape takes in as many hex digits as
  // follow, and the "a" would become part of it.
  EXPECT_EQ(profile.GetString(path, "s", "k", "err", 260),
            "\xEF\xBF\xBD"
            "a\xEF\xBF\xBD");
  const std::string before = test_support::ReadBytes(path);
  ASSERT_TRUE(profile.WriteString(path, "s", "j", "1"));
  // The replacement characters belong to the reading alone. The write must keep the original
  // units, so the old bytes are compared unchanged.
  EXPECT_EQ(test_support::ReadBytes(path), before + Bytes("j\0=\0001\0\n\0"sv));
}

TEST(ProfileDamagedTest, FolderAtThePath) {
  test_support::TempFolder folder;
  IniProfile profile;
  const std::string path = folder.MakeFolder("Parameter.ini");
  EXPECT_EQ(profile.GetString(path, "s", "k", "err", 260), "err");
  EXPECT_EQ(profile.GetInt(path, "s", "k", -2), -2);
  EXPECT_FALSE(profile.WriteString(path, "s", "k", "v"));
  EXPECT_TRUE(fs::is_directory(path));
}

TEST(ProfileDamagedTest, MissingFolderIsNotCreated) {
  test_support::TempFolder folder;
  IniProfile profile;
  const std::string path = folder.PathOf("gone/Parameter.ini");
  EXPECT_FALSE(profile.WriteString(path, "s", "k", "v"));
  EXPECT_FALSE(fs::exists(folder.PathOf("gone")));
}

// A user who owns the file can always open it, so these need a user without rights.
bool RightsAreEnforced(const std::string& read_only_file) {
  // "r+b" asks for write access without creating or emptying the file, so the probe leaves its
  // contents as they are.
  std::FILE* file = std::fopen(read_only_file.c_str(), "r+b");
  if (file == nullptr)
    return true;
  std::fclose(file);
  return false;
}

TEST(ProfileDamagedTest, ReadOnlyFileOrFolderKeepsTheOldFile) {
  test_support::TempFolder folder;
  IniProfile profile;
  const std::string file = folder.WriteFile("ro/Parameter.ini", "[s]\nk=1\n");
  fs::permissions(file, fs::perms::owner_read);
  if (!RightsAreEnforced(file))
    GTEST_SKIP() << "running with rights that ignore permissions";
  EXPECT_FALSE(profile.WriteString(file, "s", "k", "2"));
  // The file is made writable again so that the next refusals come from the folder alone. The
  // folder keeps its execute right, without which the file in it could not be opened for the final
  // comparison.
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  fs::permissions(folder.PathOf("ro"), fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_FALSE(profile.WriteString(file, "s", "k", "2"));
  EXPECT_FALSE(profile.WriteString(folder.PathOf("ro/new.ini"), "s", "k", "2"));
  EXPECT_EQ(test_support::ReadBytes(file), "[s]\nk=1\n");
}

}  // namespace
}  // namespace platform
