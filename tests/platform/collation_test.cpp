#include "platform/collation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace platform {
namespace {

TEST(CollationTest, LocaleFromWindowsId) {
  const struct {
    std::uint32_t id;
    const char* locale;
  } cases[] = {{1033, "en_US"}, {1041, "ja_JP"}, {2052, "zh_CN"}, {1031, "de_DE"},
               {1036, "fr_FR"}, {1042, "ko_KR"}, {1040, "it_IT"}, {0, "root"}};
  for (const auto& c : cases) {
    EXPECT_EQ(IcuLocaleForWindowsId(c.id), c.locale) << c.id;
    EXPECT_EQ(Collator(c.id).LocaleName(), c.locale) << c.id;
  }
}

TEST(CollationTest, TertiaryOrderInEnglishAndJapanese) {
  const std::vector<std::string> expected = {"_x", "10", "9", "a", "A", "b", "B"};
  for (const std::uint32_t id : {1033u, 1041u}) {
    const Collator collator(id);
    std::vector<std::string> texts = {"B", "b", "9", "A", "_x", "a", "10"};
    std::sort(texts.begin(), texts.end(), [&](const std::string& l, const std::string& r) {
      return collator.Compare(l, r) < 0;
    });
    EXPECT_EQ(texts, expected) << id;
    EXPECT_EQ(collator.Compare("a", "A"), -1) << id;
    EXPECT_EQ(collator.Compare("A", "a"), 1) << id;
    EXPECT_EQ(collator.Compare("abc", "abc"), 0) << id;
  }
}

TEST(CollationTest, SecondaryStrengthIgnoresCaseButNotAccents) {
  const struct {
    const char* a;
    const char* b;
    bool equal;
  } cases[] = {
      {"Parameter.INI", "parameter.ini", true},
      {"C:\\Target\\Folder", "c:\\target\\FOLDER", true},
      {"\xC3\x84rger", "\xC3\xA4RGER", true},  // non-ASCII letters fold too
      {"abc",
       "\xC3\xA1"
       "bc",
       false},  // an accent still counts
      {"abc", "abd", false},
      {"", "", true},
      {"a", "", false},
  };
  for (const std::uint32_t id : {1033u, 1041u}) {
    const Collator collator(id);
    for (const auto& c : cases) {
      EXPECT_EQ(collator.EqualsIgnoreCase(c.a, c.b), c.equal) << c.a << " / " << c.b;
      EXPECT_EQ(collator.CompareIgnoreCase(c.a, c.b) == 0, c.equal) << c.a << " / " << c.b;
    }
    EXPECT_EQ(collator.CompareIgnoreCase("apple", "BANANA"), -1);
    EXPECT_EQ(collator.CompareIgnoreCase("BANANA", "apple"), 1);
  }
}

TEST(CollationTest, ByCodeUnitsAndUpperCase) {
  EXPECT_EQ(CompareCodeUnits("B", "a"), -1);  // 'B' comes before 'a' by code
  EXPECT_EQ(CompareCodeUnits("a", "a"), 0);
  EXPECT_EQ(CompareCodeUnits("b", "B"), 1);
  // U+FF61 sorts after U+1F600 by UTF-16 units, unlike by code points.
  EXPECT_EQ(CompareCodeUnits("\xEF\xBD\xA1", "\xF0\x9F\x98\x80"), 1);

  const struct {
    const char* text;
    const char* upper;
  } cases[] = {
      {"sldworks.exe", "SLDWORKS.EXE"},
      {"Stra\xC3\x9F"
       "e",
       "STRA\xC3\x9F"
       "E"},  // one code point stays one
      {"\xC3\xA9t\xC3\xA9", "\xC3\x89T\xC3\x89"},
      {"\xEF\xBD\x81", "\xEF\xBC\xA1"},  // full-width a
      {"123_x", "123_X"},
      {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ToUpper(c.text), c.upper) << c.text;
}

}  // namespace
}  // namespace platform
