// Patterns grouped by extension answer as each pattern alone does.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/wildcard.h"

namespace platform {
namespace {

// The expected positions come from matching each pattern alone, so a new pattern or name needs no
// answer written by hand.
TEST(PatternSetTest, MatchesAsEachPatternAlone) {
  // Matching reports positions in this list, so a repeated pattern counts each time: "*.igs"
  // stands at 0 and at 16, and "a.igs" has to bring back both.
  const std::vector<std::string> patterns = {
      "*.igs", "*.IGES", "*.stp", "*.prt.*", "*.x_t", "Material.txt", "*.*", "*", "*.", "a?.igs",
      "*.igs.", "", "*.txt", "*.\xC3\x84XT", "*.prt", "x*", "*.igs", "*.t*",
      // Extensions of seven and eight characters and a long one, the Kelvin sign (which folds
      // to "k") and a run after a point.
      "*.xmt_txt", "*.sldprt_x", "*.abcdefghijklmnopqrs", "*.\xE2\x84\xAA", "*.K", "*a.b*",
      "*x.igs", "*.a.igs"};
  // Several names miss an extension by one character: "m.xmt_tx" is one short of "xmt_txt" and
  // "m.sldprt_xy" one longer than "sldprt_x", so comparing only a prefix of the extension would
  // show. Others hold malformed UTF-8, a character beyond 16 bits, or nothing but points.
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
                                          "t.tt",
                                          "m.XMT_TXT",
                                          "m.xmt_tx",
                                          "m.SLDPRT_X",
                                          "m.sldprt_xy",
                                          "m.ABCDEFGHIJKLMNOPQRS",
                                          "m.abcdefghijklmnopqr",
                                          "k.k",
                                          "k.K",
                                          "k.\xE2\x84\xAA",
                                          "x.prt.prt.1",
                                          "a.PRT.3",
                                          "..prt.",
                                          ".prt.x",
                                          "prt.x",
                                          "A.B.C",
                                          "xa.b",
                                          "x.a.igs",
                                          "yx.IGS"};
  const WildcardPatternSet original(patterns);
  // A copy answers as the set it was made from.
  const WildcardPatternSet set = original;
  EXPECT_EQ(set.Size(), patterns.size());
  // Reused for every name without being cleared here, so Matching has to replace the old contents;
  // if it appended, the positions of earlier names would fail the comparison.
  std::vector<std::size_t> positions;
  for (const std::string& name : names) {
    std::vector<std::size_t> expected;
    // Counting upwards puts the expected positions in ascending order, and comparing vectors heeds
    // order, so the set must answer in pattern order although it groups by extension.
    for (std::size_t i = 0; i < patterns.size(); ++i) {
      if (WildcardPattern(patterns[i]).Matches(name)) {
        expected.push_back(i);
      }
    }
    set.Matching(name, positions);
    EXPECT_EQ(positions, expected) << name;
  }
}

// Two separate promises are checked: a required extension is one no match can lack, and a decided
// pattern needs nothing more than that extension. "a*.igs" keeps the first but not the second,
// since "b.igs" has the extension and still does not match.
TEST(PatternSetTest, RequiredExtensionOnlyWhereEveryMatchHasIt) {
  // Extensions are expected folded to lower case and without the point, so "*.IGES" gives "iges".
  // A point at the end of the pattern is passed over: "*.igs." requires "igs" just as "*.igs"
  // does.
  const struct {
    const char* pattern;
    const char32_t* extension;  // nullptr: any
    bool decided;               // every name with the extension matches
  } cases[] = {
      {"*.igs", U"igs", true},     {"*.IGES", U"iges", true}, {"Material.txt", U"txt", false},
      {"*.prt.*", nullptr, false}, {"*.*", nullptr, false},   {"*", nullptr, false},
      {"*.", nullptr, false},      {"a?", nullptr, false},    {"*.igs.", U"igs", true},
      {"x.y?z", nullptr, false},   {"noext", nullptr, false}, {"a*.igs", U"igs", false},
      {"*x.igs", U"igs", false},   {"*.a.igs", U"igs", false}};
  for (const auto& c : cases) {
    const WildcardPattern pattern(c.pattern);
    // The pattern is a named local, so this reference stays good for the whole loop body even if
    // it points into the pattern.
    const auto& extension = pattern.RequiredExtension();
    // Handled apart because a std::u32string cannot be built from a null pointer.
    if (c.extension == nullptr) {
      EXPECT_FALSE(extension.has_value()) << c.pattern;
    } else {
      EXPECT_EQ(extension, std::u32string(c.extension)) << c.pattern;
    }
    // Checked for patterns without a required extension too; even "*" is expected to be undecided,
    // as no extension settles it.
    EXPECT_EQ(pattern.DecidedByExtension(), c.decided) << c.pattern;
  }
}

}  // namespace
}  // namespace platform
