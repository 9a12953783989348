/*
 * Checks how a macro group is saved as two comma-separated texts and restored from them: one text
 * lists all names in order, the other only those switched on. MacroOrderText and MacroOnOffText
 * write the texts, while ApplyMacroOrder and ApplyMacroOnOff change an existing group in place to
 * match them. Names are compared through a collator without regard to case, and names the group
 * does not hold are ignored.
 */
#include "shared/macros/macro_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/collation.h"

namespace {

// Derives each path from the name, so B gets "/m/B.swp", and a test can tell whether a macro kept
// its own path.
CMacroGroup GroupOf(const std::vector<std::pair<std::string, bool>>& macros) {
  CMacroGroup group(0);
  for (const auto& [name, on] : macros) {
    group.Append(CMacroDisp(name, "/m/" + name + ".swp", on));
  }
  return group;
}

std::vector<std::string> NamesOf(const CMacroGroup& group) {
  std::vector<std::string> names;
  for (const CMacroDisp& macro : group.MacroList()) {
    names.push_back(macro.Name());
  }
  return names;
}

std::vector<bool> OnStatesOf(const CMacroGroup& group) {
  std::vector<bool> states;
  for (const CMacroDisp& macro : group.MacroList()) {
    states.push_back(macro.IsOn());
  }
  return states;
}

struct SplitCase {
  std::string text;
  std::vector<std::string> names;
};

// Spaces right after a comma are dropped, but those at the start of the text or before a comma
// belong to the name: " A ,B" gives " A " and "B". Empty parts vanish, including one made of
// spaces only.
TEST(SplitMacroNames, FollowsTheCommaAndSpaceRules) {
  const SplitCase cases[] = {
      {"", {}},
      {"A", {"A"}},
      {"A,B,C", {"A", "B", "C"}},
      {"a, c", {"a", "c"}},
      {"a,   c", {"a", "c"}},
      {"A,,B,", {"A", "B"}},
      {",A", {"A"}},
      {" A ,B", {" A ", "B"}},
      {"my macro,x", {"my macro", "x"}},
      {"A,  ,B", {"A", "B"}},
  };
  for (const SplitCase& c : cases) {
    EXPECT_EQ(SplitMacroNames(c.text), c.names) << "text: [" << c.text << "]";
  }
}

class MacroTextsTest : public ::testing::Test {
 protected:
  platform::Collator collator_{1033};
};

struct OrderCase {
  std::string text;
  std::vector<std::string> names;
};

// Each name found is moved to the end in turn. For "C,A", C is already last, then A moves behind
// it, giving B, C, A. Macros not named therefore come first in their old order, and a repeated
// name does no harm.
TEST_F(MacroTextsTest, ApplyOrderMovesNamedMacrosToTheEndInTextOrder) {
  const OrderCase cases[] = {
      {"C,A", {"B", "C", "A"}},         {"", {"A", "B", "C"}},    {"c,b,a", {"C", "B", "A"}},
      {"Z,B,missing", {"A", "C", "B"}}, {"A,A", {"B", "C", "A"}},
  };
  for (const OrderCase& c : cases) {
    CMacroGroup group = GroupOf({{"A", false}, {"B", true}, {"C", false}});
    ApplyMacroOrder(group, c.text, collator_);
    EXPECT_EQ(NamesOf(group), c.names) << "text: " << c.text;
  }
}

TEST_F(MacroTextsTest, ApplyOrderKeepsEachMacroWhole) {
  CMacroGroup group = GroupOf({{"A", false}, {"B", true}, {"C", false}});
  ApplyMacroOrder(group, "B", collator_);
  ASSERT_EQ(group.MacroList().size(), 3u);
  EXPECT_EQ(group.MacroList()[2], CMacroDisp("B", "/m/B.swp", true));
}

struct OnOffCase {
  std::string text;
  std::vector<bool> states;
};

// B starts switched on, so the cases also show that a macro missing from the text is switched off.
// In "A ,C" the space stays part of the first name, which then matches nothing, and only C is on.
TEST_F(MacroTextsTest, ApplyOnOffSwitchesOnExactlyTheNamedMacros) {
  const OnOffCase cases[] = {
      {"a, c", {true, false, true}},  {"a,   c", {true, false, true}},
      {"", {false, false, false}},    {"B", {false, true, false}},
      {"x,y", {false, false, false}}, {"A ,C", {false, false, true}},
  };
  for (const OnOffCase& c : cases) {
    CMacroGroup group = GroupOf({{"A", false}, {"B", true}, {"C", false}});
    ApplyMacroOnOff(group, c.text, collator_);
    EXPECT_EQ(OnStatesOf(group), c.states) << "text: " << c.text;
  }
}

TEST_F(MacroTextsTest, TextsOfAGroup) {
  const CMacroGroup group = GroupOf({{"A", true}, {"B", false}, {"C", true}});
  EXPECT_EQ(MacroOrderText(group), "A,B,C");
  EXPECT_EQ(MacroOnOffText(group), "A,C");

  const CMacroGroup none_on = GroupOf({{"A", false}, {"B", false}});
  EXPECT_EQ(MacroOrderText(none_on), "A,B");
  // With nothing switched on the text is empty, which ApplyMacroOnOff reads back as all off.
  EXPECT_EQ(MacroOnOffText(none_on), "");

  EXPECT_EQ(MacroOrderText(CMacroGroup(3)), "");
}

// The saved group yields "B,A,C" and "B,C". Applied to a freshly built group with everything off,
// they restore both order and states.
TEST_F(MacroTextsTest, TextsSurviveARoundTrip) {
  CMacroGroup saved = GroupOf({{"B", true}, {"A", false}, {"C", true}});
  CMacroGroup scanned = GroupOf({{"A", false}, {"B", false}, {"C", false}});
  ApplyMacroOrder(scanned, MacroOrderText(saved), collator_);
  ApplyMacroOnOff(scanned, MacroOnOffText(saved), collator_);
  EXPECT_EQ(NamesOf(scanned), NamesOf(saved));
  EXPECT_EQ(OnStatesOf(scanned), OnStatesOf(saved));
}

TEST_F(MacroTextsTest, GroupFindsNamesWithoutRegardToCase) {
  const CMacroGroup group = GroupOf({{"Export", false}});
  EXPECT_TRUE(group.HasMacro("export", collator_));
  EXPECT_TRUE(group.HasMacro("EXPORT", collator_));
  EXPECT_FALSE(group.HasMacro("Exports", collator_));
  EXPECT_FALSE(CMacroGroup(1).HasMacro("Export", collator_));
}

// Macros returns an independent copy, so neither switching an entry on nor clearing the vector
// reaches the group. A macro built without the third argument starts switched off.
TEST(MacroGroup, CopyOfTheListDoesNotChangeTheGroup) {
  CMacroGroup group(4);
  group.Append(CMacroDisp("A", "/m/A.swp"));
  std::vector<CMacroDisp> copy = group.Macros();
  copy[0].SetOn(true);
  copy.clear();
  EXPECT_EQ(group.Timing(), 4);
  ASSERT_EQ(group.MacroList().size(), 1u);
  EXPECT_FALSE(group.MacroList()[0].IsOn());
}

}  // namespace
