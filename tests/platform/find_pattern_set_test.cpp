// Patterns grouped by extension answer as each pattern alone does.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/wildcard.h"

namespace platform {
namespace {

// WildcardPattern, asked one pattern at a time, is the reference for WildcardPatternSet, so the
// test needs no hand-written table of results.
TEST(PatternSetTest, MatchesAsEachPatternAlone) {
  // "*.igs" stands at positions 0 and 16, so a name like "a.igs" has to report both, along with
  // the hits of patterns that fix no extension, such as "*.*" and "*".
  const std::vector<std::string> patterns = {
      "*.igs", "*.IGES", "*.stp",  "*.prt.*", "*.x_t", "Material.txt", "*.*",
      "*",     "*.",     "a?.igs", "*.igs.",  "",      "*.txt",        "*.\xC3\x84XT",
      "*.prt", "x*",     "*.igs",  "*.t*"};
  const std::vector<std::string> names = {"a.igs",
                                          "A.IGS",
                                          "b.iges",
                                          "c.stp",
                                          "d.prt.3",
                                          "d.prt",
                                          "e.x_t",
                                          "Material.txt",
                                          "MATERIAL.TXT",
                                          "noext",
                                          ".",
                                          "..",
                                          "a1.igs",
                                          "ab1.igs",
                                          "f.igs.bak",
                                          "g.\xC3\xA4xt",
                                          "g.\xC3\x84XT",
                                          "h.tXt",
                                          "x",
                                          "x.",
                                          "a\xC3.igs",
                                          "\xF0\x9F\x98\x80.igs",
                                          ".igs",
                                          "t.t",
                                          "t.tt"};
  const WildcardPatternSet set(patterns);
  EXPECT_EQ(set.Size(), patterns.size());
  std::vector<std::size_t> positions;
  for (const std::string& name : names) {
    std::vector<std::size_t> expected;
    // Walking upward makes the expected list ascending, so the set must give its hits in pattern
    // order and not grouped by extension.
    for (std::size_t i = 0; i < patterns.size(); ++i) {
      if (WildcardPattern(patterns[i]).Matches(name)) {
        expected.push_back(i);
      }
    }
    // The vector still holds the hits of the previous name, so Matching has to replace its content
    // and not add to it.
    set.Matching(name, positions);
    EXPECT_EQ(positions, expected) << name;
  }
}

// The extension comes back in lower case, as "*.IGES" gives iges, and a dot at the end is passed
// over, as "*.igs." gives igs. A wildcard after the last dot, or no dot at all, gives none.
TEST(PatternSetTest, RequiredExtensionOnlyWhereEveryMatchHasIt) {
  const struct {
    const char* pattern;
    const char32_t* extension;  // nullptr: any
  } cases[] = {{"*.igs", U"igs"},    {"*.IGES", U"iges"}, {"Material.txt", U"txt"},
               {"*.prt.*", nullptr}, {"*.*", nullptr},    {"*", nullptr},
               {"*.", nullptr},      {"a?", nullptr},     {"*.igs.", U"igs"},
               {"x.y?z", nullptr},   {"noext", nullptr}};
  for (const auto& c : cases) {
    const WildcardPattern pattern(c.pattern);
    const auto& extension = pattern.RequiredExtension();
    if (c.extension == nullptr) {
      EXPECT_FALSE(extension.has_value()) << c.pattern;
    } else {
      // An empty optional compares unequal to a string, so a missing extension fails here without
      // being dereferenced.
      EXPECT_EQ(extension, std::u32string(c.extension)) << c.pattern;
    }
  }
}

}  // namespace
}  // namespace platform
