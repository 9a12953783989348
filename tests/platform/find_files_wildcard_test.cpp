/*
 * Runs MatchesWildcard over the shared case table, then over inputs picked for their cost and for
 * broken UTF-8.
 */
#include <gtest/gtest.h>

#include "platform/wildcard.h"
#include "tests/platform/wildcard_cases.h"

namespace platform {
namespace {

TEST(WildcardTest, FollowsTheWindowsRules) {
  for (const wildcard_cases::WildcardCase& c : wildcard_cases::WildcardCases()) {
    EXPECT_EQ(MatchesWildcard(c.name, c.pattern), c.matches)
        << "pattern \"" << c.pattern << "\", name \"" << c.name << "\"";
  }
}

TEST(WildcardTest, ManyStarsOnALongNameStayCheap) {
  // A naive backtracking matcher takes exponential time here.
  const std::string name(4000, 'a');
  EXPECT_FALSE(MatchesWildcard(name, "*a*a*a*a*a*a*a*a*a*a*a*a*b"));
  EXPECT_TRUE(MatchesWildcard(name + ".b", "*a*a*a*a*a*a*a*a*a*a*a*a*.b"));
}

TEST(WildcardTest, MalformedUtf8NamesDoNotMatchByAccident) {
  // Here the stray byte falls under the star, which takes it; in the next check it stands in place
  // of the literal s and must not match.
  EXPECT_TRUE(MatchesWildcard("a\xff.igs", "*.igs"));
  EXPECT_FALSE(MatchesWildcard("a.ig\xff", "*.igs"));
}

}  // namespace
}  // namespace platform
