#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/ini_profile.h"
#include "tests/support/temp_folder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct WriteCase {
  const char* what;
  const char* before;  // nullptr: no file
  const char* section;
  const char* key;
  const char* value;
  const char* after;
};

TEST(ProfileWriteTest, EditsTheFileInPlace) {
  const WriteCase cases[] = {
      {"new file has CRLF", nullptr, "Path", "TargetPath", "/t", "[Path]\r\nTargetPath=/t\r\n"},
      {"empty file", "", "A", "k", "v", "[A]\r\nk=v\r\n"},
      {"key replaced keeping its spelling and line end", "[Setting]\r\n  iges = 0 \r\nX=1\r\n",
       "setting", "IGES", "1", "[Setting]\r\niges=1\r\nX=1\r\n"},
      {"other bytes untouched", "; head\n\n[A]\n a = 1 \n;c=1\n\n[B] x\n\tk = 2\n", "B", "K", "3",
       "; head\n\n[A]\n a = 1 \n;c=1\n\n[B] x\nk=3\n"},
      {"only the first key of a name", "[A]\nk=1\nk=2\n", "A", "k", "3", "[A]\nk=3\nk=2\n"},
      {"missing key after the last non-blank line", "[A]\na=1\n; c\n\n\n[B]\nb=2\n", "A", "n", "5",
       "[A]\na=1\n; c\nn=5\n\n\n[B]\nb=2\n"},
      {"missing key in an empty section", "[A]\n\n[B]\n", "a", "k", "v", "[A]\nk=v\n\n[B]\n"},
      {"missing key in the last section", "[A]\r\na=1\r\n", "A", "b", "2", "[A]\r\na=1\r\nb=2\r\n"},
      {"missing key goes to the first block", "[A]\na=1\n[B]\n[A]\nb=1\n", "A", "b", "2",
       "[A]\na=1\nb=2\n[B]\n[A]\nb=1\n"},
      {"missing section appended without blank line", "[A]\r\na=1\r\n", "B", "b", "2",
       "[A]\r\na=1\r\n[B]\r\nb=2\r\n"},
      {"blank lines at the end stay", "[A]\na=1\n\n", "B", "b", "2", "[A]\na=1\n\n[B]\nb=2\n"},
      {"key after a last line without line end", "[A]\na=1", "A", "b", "2", "[A]\na=1\nb=2\n"},
      {"section after a last line without line end", "[A]\na=1", "C", "c", "1",
       "[A]\na=1\n[C]\nc=1\n"},
      {"header alone without line end", "[A]", "A", "k", "v", "[A]\r\nk=v\r\n"},
      {"lone CR files keep CR", "[A]\ra=1\r", "A", "b", "2", "[A]\ra=1\rb=2\r"},
      {"first line end of the file is used", "[A]\na=1\r\n", "B", "b", "2",
       "[A]\na=1\r\n[B]\nb=2\n"},
      {"replaced line keeps its own line end", "[A]\r\na=1\nb=2", "A", "a", "9", "[A]\r\na=9\nb=2"},
      {"empty value written as Key=", "[A]\na=1\n", "A", "a", "", "[A]\na=\n"},
      {"value written raw", "[A]\n", "A", "a", " \"q\" ; x ", "[A]\na= \"q\" ; x \n"},
      {"caller's names trimmed", "", " A ", " k ", "v", "[A]\r\nk=v\r\n"},
      {"non-ASCII names match", "[\xC3\x84]\n\xC3\x96=1\n", "\xC3\xA4", "\xC3\xB6", "2",
       "[\xC3\x84]\n\xC3\x96=2\n"},
      {"UTF-8 mark stays part of the first line", "\xEF\xBB\xBF[A]\nk=1\n", "A", "k", "2",
       "\xEF\xBB\xBF[A]\nk=1\n[A]\nk=2\n"},
  };
  test_support::TempFolder folder;
  IniProfile profile;
  int index = 0;
  for (const WriteCase& c : cases) {
    const std::string name = "case" + std::to_string(index++) + ".ini";
    const std::string path =
        c.before != nullptr ? folder.WriteFile(name, c.before) : folder.PathOf(name);
    EXPECT_TRUE(profile.WriteString(path, c.section, c.key, c.value)) << c.what;
    EXPECT_EQ(ReadBytes(path), c.after) << c.what;
  }
}

std::string Utf16LeFile(std::u16string_view text) {
  std::string bytes = "\xFF\xFE";
  for (const char16_t unit : text) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  return bytes;
}

TEST(ProfileWriteTest, Utf16FilesStayUtf16) {
  test_support::TempFolder folder;
  IniProfile profile;
  const std::string path =
      folder.WriteFile("p.ini", Utf16LeFile(u"; \u6CE8\r\n[Path]\r\n TargetPath = x \r\n\r\n"));
  ASSERT_TRUE(profile.WriteString(path, "path", "targetpath", "C:\\\xE6\x9D\x90"));
  ASSERT_TRUE(profile.WriteString(path, "Path", "Time", "5"));
  ASSERT_TRUE(profile.WriteString(path, "Setting", "Name", "a\xF0\x9F\x98\x80"));
  EXPECT_EQ(ReadBytes(path),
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
    EXPECT_EQ(ReadBytes(path), before) << c.what;
  }
}

TEST(ProfileWriteTest, ManyWritesReadBackAndLeaveNoTemporaryFiles) {
  test_support::TempFolder folder;
  IniProfile profile;
  const std::string path = folder.PathOf("Parameter.ini");
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < 40; ++i) {
      const std::string section = i % 2 == 0 ? "Setting" : "Options";
      ASSERT_TRUE(profile.WriteString(path, section, "Key" + std::to_string(i),
                                      std::to_string(i * 10 + round)));
    }
  }
  for (int i = 0; i < 40; ++i) {
    const std::string section = i % 2 == 0 ? "setting" : "options";
    EXPECT_EQ(profile.GetInt(path, section, "key" + std::to_string(i), -2), i * 10 + 1);
  }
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
  EXPECT_EQ(ReadBytes(target), "[Import]\nAddInMacroOrder=a,b\n");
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
  EXPECT_EQ(fs::status(path).permissions(), perms);
}

}  // namespace
}  // namespace platform
