#include "platform/collation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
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
  // Id 0 gives the root locale, and the free function and the collator must name the same locale
  // for an id.
  for (const auto& c : cases) {
    EXPECT_EQ(LocaleForWindowsId(c.id), c.locale) << c.id;
    EXPECT_EQ(Collator(c.id).LocaleName(), c.locale) << c.id;
  }
}

TEST(CollationTest, TertiaryOrderInEnglishAndJapanese) {
  // Small letters come before their capitals, and digits are compared one by one, so "10" comes
  // before "9".
  const std::vector<std::string> expected = {"_x", "10", "9", "a", "A", "b", "B"};
  for (const std::uint32_t id : {1033u, 1041u}) {
    const Collator collator(id);
    std::vector<std::string> texts = {"B", "b", "9", "A", "_x", "a", "10"};
    std::sort(texts.begin(), texts.end(), [&](const std::string& l, const std::string& r) {
      return collator.Compare(l, r) < 0;
    });
    EXPECT_EQ(texts, expected) << id;
    // The result is exactly -1, 0 or 1, not just some negative or positive number. The sort key
    // test further down compares against these values directly.
    EXPECT_EQ(collator.Compare("a", "A"), -1) << id;
    EXPECT_EQ(collator.Compare("A", "a"), 1) << id;
    EXPECT_EQ(collator.Compare("abc", "abc"), 0) << id;
  }
}

TEST(CollationTest, SecondaryStrengthIgnoresCaseButNotAccents) {
  // Some literals are split in two because a hex escape takes in every hex digit after it: "\xA1"
  // followed directly by "bc" would be read as one oversized escape.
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
      // Equality and order without case must agree, or a search by one would miss what a sort by
      // the other puts together.
      EXPECT_EQ(collator.CompareIgnoreCase(c.a, c.b) == 0, c.equal) << c.a << " / " << c.b;
    }
    // Without case, a comes before B; by code units the capital B (0x42) would come before a
    // (0x61).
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

  // Upper-casing works on letters outside ASCII too, while digits and the underscore pass
  // unchanged.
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

// std::string::compare promises only the sign of its result, so it is brought down to -1, 0 or 1
// before it is held against a comparison.
int Sign(int value) {
  return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

// Texts whose pairs the keys must order as the comparisons do: case, digits, accents, kana,
// a supplementary character, a prefix, the empty text and malformed UTF-8.
const std::vector<std::string>& KeyTexts() {
  // The last bytes of "a\xFF" and "a\xC3" are a byte that UTF-8 never uses and a lead byte without
  // its follower. No fixed order is expected of them, only that keys and comparisons treat them
  // alike.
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
    // Each text meets each other one in both directions and also itself, so equal keys for equal
    // texts are covered as well.
    for (const std::string& a : KeyTexts()) {
      for (const std::string& b : KeyTexts()) {
        // std::string compares its chars as unsigned bytes, so key bytes above 0x7F sort after the
        // lower ones even where char is signed.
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

// Keys made together order as the comparison does: texts of plain ASCII (whose keys the
// collator may make without ICU) drawn at random, with case twins, prefixes and punctuation,
// in locales that order ASCII character by character and in one with ASCII contractions.
TEST(CollationTest, KeysMadeTogetherOrderAsTheComparisons) {
  std::mt19937 random(20270104);
  const std::string few = "aAbB-_ .0";
  std::vector<std::string> texts = {"", "a", "A", "ab", "aB", "Ab", "a b", "a-b", "ch", "cz", "h"};
  for (int i = 0; i < 400; ++i) {
    std::string text;
    const int length = static_cast<int>(random() % 9);
    for (int c = 0; c < length; ++c) {
      text.push_back(i % 2 == 0 ? few[random() % few.size()]
                                : static_cast<char>(0x20 + random() % 0x5F));
    }
    texts.push_back(text);
  }
  const std::vector<std::string_view> views(texts.begin(), texts.end());
  for (const std::uint32_t id : {1033u, 1041u, 0u, 1029u}) {
    const Collator collator(id);
    std::string keys = "x";
    std::vector<std::size_t> ends;
    collator.AppendSortKeys(views, keys, ends);
    ASSERT_EQ(ends.size(), texts.size());
    const auto key = [&](std::size_t i) {
      const std::size_t start = i == 0 ? 1 : ends[i - 1];
      return std::string_view(keys).substr(start, ends[i] - start);
    };
    for (std::size_t a = 0; a < texts.size(); ++a) {
      for (std::size_t b = 0; b < texts.size(); ++b) {
        ASSERT_EQ(Sign(key(a).compare(key(b))), collator.Compare(texts[a], texts[b]))
            << id << ": \"" << texts[a] << "\" / \"" << texts[b] << "\"";
      }
    }
  }
  // One text beyond plain ASCII, and every key of the call is the collator's full key.
  const Collator collator(1033);
  std::string keys;
  std::vector<std::size_t> ends;
  collator.AppendSortKeys({"b", "\xC3\xA1", "a\t"}, keys, ends);
  EXPECT_EQ(keys, collator.SortKey("b") + collator.SortKey("\xC3\xA1") + collator.SortKey("a\t"));
#if !defined(_WIN32)
  // With ICU, plain ASCII alone takes the short keys (Windows makes the system's full keys).
  keys.clear();
  ends.clear();
  collator.AppendSortKeys({"ab"}, keys, ends);
  EXPECT_LT(keys.size(), collator.SortKey("ab").size());
#endif
}

// Many texts at once get the bytes the same texts get in small calls, and one text beyond plain
// ASCII anywhere gives every text the collator's own key.
TEST(CollationTest, KeysOfManyTextsAreThoseOfSmallCalls) {
  const Collator collator(1033);
  std::vector<std::string> texts;
  for (int i = 0; i < 30000; ++i) {
    texts.push_back((i % 3 == 0 ? "Bracket_" : "cover plate-") + std::to_string(i * 7919 % 30011) +
                    (i % 2 == 0 ? ".SLDPRT" : ".igs"));
  }
  const std::vector<std::string_view> views(texts.begin(), texts.end());
  std::string together;
  std::vector<std::size_t> together_ends;
  collator.AppendSortKeys(views, together, together_ends);
  std::string in_small_calls;
  std::vector<std::size_t> small_ends;
  for (std::size_t from = 0; from < views.size(); from += 100) {
    const std::vector<std::string_view> some(
        views.begin() + static_cast<std::ptrdiff_t>(from),
        views.begin() + static_cast<std::ptrdiff_t>(std::min(from + 100, views.size())));
    collator.AppendSortKeys(some, in_small_calls, small_ends);
  }
  EXPECT_EQ(together, in_small_calls);
  EXPECT_EQ(together_ends, small_ends);

  // The last text is not ASCII.
  std::vector<std::string_view> mixed = views;
  mixed.push_back("\xC3\xA1");
  std::string keys;
  std::vector<std::size_t> ends;
  collator.AppendSortKeys(mixed, keys, ends);
  std::string expected;
  for (const std::string_view text : mixed) {
    expected += collator.SortKey(text);
  }
  EXPECT_EQ(keys, expected);
  EXPECT_EQ(ends.size(), mixed.size());
}

TEST(CollationTest, AMovedFromCollatorKeysByCodeUnits) {
  Collator collator(1033);
  const Collator moved(std::move(collator));
  // The emptied collator must still give a usable key. The next check shows that the locale's key
  // differs for the same text, so this one cannot pass by chance.
  EXPECT_EQ(collator.SortKey("aB"), CodeUnitSortKey("aB"));  // NOLINT(bugprone-use-after-move)
  EXPECT_NE(moved.SortKey("aB"), CodeUnitSortKey("aB"));
}

}  // namespace
}  // namespace platform
