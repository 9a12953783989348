#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/ini_profile.h"
#include "tests/support/temp_folder.h"

namespace platform {
namespace {

struct ReadCase {
  const char* what;
  std::string file;
  const char* section;
  const char* key;
  const char* expected;
};

// Callers read texts with the default "err" into 260 characters.
std::string ReadText(const std::string& path, const char* section, const char* key) {
  IniProfile profile;
  return profile.GetString(path, section, key, "err", 260);
}

TEST(ProfileReadTest, TextsFollowTheLineRules) {
  const ReadCase cases[] = {
      {"plain", "[Setting]\r\nIGES=1\r\n", "Setting", "IGES", "1"},
      {"case of ASCII names", "[SETTING]\r\niges=1\r\n", "setting", "IgEs", "1"},
      {"case of non-ASCII names", "[\xC3\x84rger]\n\xC3\x96l=x\n", "\xC3\xA4rger", "\xC3\xB6L",
       "x"},
      {"blanks around names and value", "  [ Setting ]  tail\n \t key \t= \t a b \t\n", "Setting",
       "key", "a b"},
      {"inner blanks of a key kept", "[s]\na  b=1\n", "s", "a b", "err"},
      {"value holds '='", "[s]\nk=a=b\n", "s", "k", "a=b"},
      {"double quotes removed", "[s]\nk= \" a b \" \n", "s", "k", " a b "},
      {"single quotes removed", "[s]\nk='x'\n", "s", "k", "x"},
      {"empty quotes", "[s]\nk=\"\"\n", "s", "k", ""},
      {"mismatched quotes kept", "[s]\nk=\"x'\n", "s", "k", "\"x'"},
      {"one-sided quote kept", "[s]\nk=\"x\n", "s", "k", "\"x"},
      {"only the outer pair removed", "[s]\nk=\"a\"b\"\n", "s", "k", "a\"b"},
      {"single quote alone", "[s]\nk=\"\n", "s", "k", "\""},
      {"semicolon in value", "[s]\nk=v ; note\n", "s", "k", "v ; note"},
      {"hash in value", "[s]\nk=v # note\n", "s", "k", "v # note"},
      {"first key wins", "[s]\nk=1\nK=2\n", "s", "k", "1"},
      {"first block of a section only", "[s]\na=1\n[t]\n[S]\nb=2\n", "s", "b", "err"},
      {"other section not searched", "[a]\nk=1\n[b]\nk=2\n", "b", "k", "2"},
      {"empty value is no default", "[s]\nk=\n", "s", "k", ""},
      {"blank value is empty", "[s]\nk= \t \n", "s", "k", ""},
      {"missing key", "[s]\nkey1=1\n", "s", "key", "err"},
      {"missing section", "[s]\nk=1\n", "t", "k", "err"},
      {"key before any section", "k=1\n[s]\n", "s", "k", "err"},
      {"line without '=' is no key", "[s]\nk\nk=2\n", "s", "k", "2"},
      {"line without ']' is no section", "[s]\n[t\nk=1\n", "s", "k", "1"},
      {"section name to the last ']'", "[a]b] c\nk=1\n", "a]b", "k", "1"},
      {"text after ']' ignored", "[s] ; note\nk=1\n", "s", "k", "1"},
      {"empty section name", "[]\nk=1\n", "", "k", "1"},
      {"lone CR ends lines", "[s]\rk=1\rj=2", "s", "j", "2"},
      {"mixed line ends", "[s]\r\na=1\nb=2\rc=3", "s", "c", "3"},
      {"last line without line end", "[s]\nk=1", "s", "k", "1"},
      {"CRLF not part of value", "[s]\r\nk=v\r\n", "s", "k", "v"},
      {"NUL ends the value", std::string("[s]\nk=ab\0cd\n", 12), "s", "k", "ab"},
      {"UTF-8 mark is part of the first line", "\xEF\xBB\xBF[s]\nk=1\n[t]\nk=2\n", "s", "k", "err"},
      {"after a UTF-8 mark later sections work", "\xEF\xBB\xBF[s]\nk=1\n[t]\nk=2\n", "t", "k", "2"},
      {"caller's names trimmed", "[s]\nk=1\n", " s ", " k\t", "1"},
      {"non-ASCII value", "[s]\nName=\xE6\x9D\x90\xE6\x96\x99\n", "s", "name",
       "\xE6\x9D\x90\xE6\x96\x99"},
  };
  test_support::TempFolder folder;
  for (const ReadCase& c : cases) {
    const std::string path = folder.WriteFile("Parameter.ini", c.file);
    EXPECT_EQ(ReadText(path, c.section, c.key), c.expected) << c.what;
  }
}

TEST(ProfileReadTest, ValuesAndDefaultsAreCutToTheBuffer) {
  struct CutCase {
    const char* what;
    const char* value;  // nullptr: the key is missing
    const char* default_value;
    std::size_t buffer_size;
    std::string expected;
  };
  const std::string long_value(300, 'x');
  const CutCase cases[] = {
      {"value cut to size - 1", "abcdef", "err", 4, "abc"},
      {"value that fits", "abc", "err", 4, "abc"},
      {"buffer of one", "abc", "err", 1, ""},
      {"buffer of none", "abc", "err", 0, ""},
      {"260 gives 259", long_value.c_str(), "err", 260, std::string(259, 'x')},
      {"units, not bytes", "\xE6\x9D\x90\xE6\x96\x99\xE6\x9D\x90", "err", 3,
       "\xE6\x9D\x90\xE6\x96\x99"},
      {"pair left out whole", "a\xF0\x9F\x98\x80", "err", 3, "a"},
      {"pair that fits", "a\xF0\x9F\x98\x80", "err", 4, "a\xF0\x9F\x98\x80"},
      {"default when missing", nullptr, "err", 260, "err"},
      {"default cut", nullptr, "errors", 4, "err"},
      {"default's trailing blanks trimmed", nullptr, "err \t ", 260, "err"},
      {"default's leading blanks kept", nullptr, "  err", 260, "  err"},
      {"default pair left out whole", nullptr, "a\xF0\x9F\x98\x80", 3, "a"},
  };
  test_support::TempFolder folder;
  IniProfile profile;
  for (const CutCase& c : cases) {
    std::string file = "[s]\r\n";
    if (c.value != nullptr)
      file += std::string("k=") + c.value + "\r\n";
    const std::string path = folder.WriteFile("cut.ini", file);
    EXPECT_EQ(profile.GetString(path, "s", "k", c.default_value, c.buffer_size), c.expected)
        << c.what;
  }
}

TEST(ProfileReadTest, IntegersAreReadAsTheLeadingNumberInTheBaseOfItsPrefix) {
  struct IntCase {
    const char* value;  // nullptr: the key is missing
    std::int32_t expected;
  };
  const IntCase cases[] = {
      {"12abc", 12},       {"1.5", 1},
      {"abc", 0},          {"\" 7\"", 7},
      {" 7 ", 7},          {"+5", 5},
      {"-5", -5},          {"0x10", 16},
      {"0b101", 5},        {"0o17", 15},
      {"0X1f", 0},         {"010", 10},
      {"0xfF", 255},       {"-0x10", -16},
      {"0b102", 2},        {"0o9", 0},
      {"0x", 0},           {"0xffffffff", -1},
      {"0x100000001", 1},  {"\"0x1A\"", 26},
      {"- 5", 0},          {"-", 0},
      {"'12'", 12},        {"4294967295", -1},
      {"4294967296", 0},   {"2147483648", -2147483647 - 1},
      {"-4294967297", -1}, {"", -2},
      {"\"\"", -2},        {"  ", -2},
      {nullptr, -2},
  };
  test_support::TempFolder folder;
  IniProfile profile;
  for (const IntCase& c : cases) {
    std::string file = "[Setting]\n";
    if (c.value != nullptr)
      file += std::string("Time=") + c.value + "\n";
    const std::string path = folder.WriteFile("int.ini", file);
    EXPECT_EQ(profile.GetInt(path, "Setting", "time", -2), c.expected)
        << (c.value ? c.value : "(missing)");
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

TEST(ProfileReadTest, Utf16FilesAreReadAsUtf16) {
  test_support::TempFolder folder;
  const std::string path = folder.WriteFile(
      "ParametricParameter.ini", Utf16LeFile(u"[Path]\r\nTargetPath=C:\\\u6750\r\n[\u00C4]\r\nTime="
                                             u" 42x\r\nMask=0x2A\r\nName=\"a\U0001F600\"\n"));
  IniProfile profile;
  EXPECT_EQ(profile.GetString(path, "path", "TARGETPATH", "err", 260), "C:\\\xE6\x9D\x90");
  EXPECT_EQ(profile.GetInt(path, "\xC3\xA4", "time", -2), 42);
  EXPECT_EQ(profile.GetInt(path, "\xC3\xA4", "mask", -2), 42);
  EXPECT_EQ(profile.GetString(path, "\xC3\x84", "Name", "err", 260), "a\xF0\x9F\x98\x80");
  EXPECT_EQ(profile.GetString(path, "\xC3\x84", "Name", "err", 3), "a");
  EXPECT_EQ(profile.GetString(path, "\xC3\x84", "Missing", "err", 260), "err");
}

TEST(ProfileReadTest, MissingFileGivesTheDefaults) {
  test_support::TempFolder folder;
  IniProfile profile;
  const std::string path = folder.PathOf("none/Parameter.ini");
  EXPECT_EQ(profile.GetString(path, "s", "k", "err", 260), "err");
  EXPECT_EQ(profile.GetInt(path, "s", "k", -2), -2);
}

}  // namespace
}  // namespace platform
