#include "platform/utf16.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(Utf16Test, RoundTripAndLengthInUnits) {
  const std::string texts[] = {"", "abc", "\xE6\x9D\x90\xE6\x96\x99", "\xF0\x9F\x98\x80x"};
  const std::size_t units[] = {0, 3, 2, 3};
  for (std::size_t i = 0; i < std::size(texts); ++i) {
    EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(texts[i])), texts[i]);
    EXPECT_EQ(Utf16Length(texts[i]), units[i]) << texts[i];
  }
}

TEST(Utf16Test, PrefixNeverSplitsASurrogatePair) {
  EXPECT_EQ(Utf16Prefix("abcdef", 4), "abcd");
  EXPECT_EQ(Utf16Prefix("ab", 4), "ab");
  // The emoji takes two units: a cut after its first unit drops it whole.
  EXPECT_EQ(Utf16Prefix("a\xF0\x9F\x98\x80", 2), "a");
  EXPECT_EQ(Utf16Prefix("a\xF0\x9F\x98\x80", 3), "a\xF0\x9F\x98\x80");
}

TEST(Utf16Test, MalformedBytesBecomeReplacementCharacters) {
  EXPECT_EQ(Utf16Length("a\xFF"
                        "b"),
            3u);
  EXPECT_EQ(FoldCase("Parameter.INI"), "parameter.ini");
  EXPECT_EQ(FoldCase("\xC3\x84"
                     "B"),
            "\xC3\xA4"
            "b");                               // non-ASCII letters fold too
  EXPECT_EQ(FoldCase("\xC3\x9F"), "\xC3\x9F");  // sharp s keeps its length
}

}  // namespace
}  // namespace platform
