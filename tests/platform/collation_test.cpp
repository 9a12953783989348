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
    EXPECT_EQ(LocaleForWindowsId(c.id), c.locale) << c.id;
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

int Sign(int value) {
  return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

// Texts whose pairs the keys must order as the comparisons do: case, digits, accents, kana,
// a supplementary character, a prefix, the empty text and malformed UTF-8.
const std::vector<std::string>& KeyTexts() {
  static const std::vector<std::string> kTexts = {"",
                                                  "a",
                                                  "A",
                                                  "ab",
                                                  "abc",
                                                  "b",
                                                  "B",
                                                  "10",
                                                  "9",
                                                  "_x",
                                                  "part_01.igs",
                                                  "Part_01.IGS",
                                                  "\xC3\xA1"
                                                  "bc",
                                                  "\xC3\x84rger",
                                                  "\xE3\x82\xA2",
                                                  "\xE3\x82\xA1",
                                                  "\xEF\xBD\xA1",
                                                  "\xF0\x9F\x98\x80",
                                                  "a\xFF",
                                                  "a\xC3",
                                                  "2024/01/01 9:00",
                                                  "2024/01/01 10:00"};
  return kTexts;
}

TEST(CollationTest, SortKeysOrderAsTheComparisons) {
  for (const std::uint32_t id : {1033u, 1041u, 0u}) {
    const Collator collator(id);
    for (const std::string& a : KeyTexts()) {
      for (const std::string& b : KeyTexts()) {
        EXPECT_EQ(Sign(collator.SortKey(a).compare(collator.SortKey(b))), collator.Compare(a, b))
            << id << ": " << a << " / " << b;
        EXPECT_EQ(Sign(CodeUnitSortKey(a).compare(CodeUnitSortKey(b))), CompareCodeUnits(a, b))
            << a << " / " << b;
      }
    }
  }
}

TEST(CollationTest, KeysAddedToABufferAreTheKeysOfTheirTexts) {
  // Beside the usual texts: one past the short texts' conversion on the stack, and one with a
  // cut sequence past it.
  std::vector<std::string> texts = KeyTexts();
  texts.push_back(std::string(600, 'x') + "\xC3\xA1");
  texts.push_back(std::string(700, 'y') + "\xC3");
  for (const std::uint32_t id : {1033u, 1041u, 0u}) {
    const Collator collator(id);
    std::string keys = "before";
    std::string expected = "before";
    for (const std::string& text : texts) {
      collator.AppendSortKey(text, keys);
      expected += collator.SortKey(text);
      ASSERT_EQ(keys, expected) << id << ": " << text.substr(0, 20);
    }
  }
}

TEST(CollationTest, AMovedFromCollatorKeysByCodeUnits) {
  Collator collator(1033);
  const Collator moved(std::move(collator));
  EXPECT_EQ(collator.SortKey("aB"), CodeUnitSortKey("aB"));  // NOLINT(bugprone-use-after-move)
  EXPECT_NE(moved.SortKey("aB"), CodeUnitSortKey("aB"));
}

}  // namespace
}  // namespace platform
