/*
 * Checks how macros grouped by six timings are flattened into one array for the add-in. Each macro
 * that is on gives a name and a path, and a null text stands between neighbouring groups, so a
 * reader finds a macro's timing by counting separators.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shared/cad/value_text.h"
#include "shared/macros/cmacro_group.h"
#include "unfold/engine/macro_array.h"

namespace {

// Six groups, every macro of the given timings switched on as listed.
struct Catalogue {
  std::vector<CMacroGroup> groups;

  Catalogue() {
    for (std::int32_t timing = 0; timing < 6; ++timing) {
      groups.emplace_back(timing);
    }
  }
  void Add(std::int32_t timing, const std::string& name, bool on) {
    // The timing doubles as the index into groups, which works because the constructor appends
    // them in the order 0 to 5.
    groups[static_cast<std::size_t>(timing)].Append(
        CMacroDisp(name, "/macros/" + name + ".swp", on));
  }
  MacroGroupLookup Lookup() const {
    // The lookup points into this object, so the catalogue must outlive it. A timing outside 0 to
    // 5 makes at() throw.
    return [this](std::int32_t timing) -> const CMacroGroup* {
      return &groups.at(static_cast<std::size_t>(timing));
    };
  }
};

}  // namespace

TEST(RunMacroArray, ThreeMacrosOfTimingTwoFollowTheSecondSeparator) {
  Catalogue catalogue;
  for (const char* name : {"A", "B", "C"}) {
    catalogue.Add(2, name, true);
  }

  const cad::VariantArray items = BuildTimingMacroArray(catalogue.Lookup());

  // Three macros give 3 * 2 = 6 items and six groups need 5 separators, 11 in all. Two of the
  // separators stand before timing 2 and three after it.
  ASSERT_EQ(items.size(), 11u);
  EXPECT_EQ(cad::ValueText(items),
            "[null, null, \"A\", \"/macros/A.swp\", \"B\", \"/macros/B.swp\", \"C\", "
            "\"/macros/C.swp\", null, null, null]");
  // Separators are null texts, not empty ones.
  EXPECT_TRUE(items[0].IsText());
  EXPECT_TRUE(items[0].AsText().IsNull());
}

TEST(RunMacroArray, OnlyMacrosThatAreOnGoInGroupOrder) {
  Catalogue catalogue;
  catalogue.Add(0, "first", true);
  catalogue.Add(0, "off", false);
  catalogue.Add(0, "second", true);
  catalogue.Add(5, "last", true);

  // Timings 1 to 4 are empty, yet all five separators stand between "second" and "last"; dropping
  // one would move "last" to an earlier timing.
  EXPECT_EQ(cad::ValueText(BuildTimingMacroArray(catalogue.Lookup())),
            "[\"first\", \"/macros/first.swp\", \"second\", \"/macros/second.swp\", null, null, "
            "null, null, null, \"last\", \"/macros/last.swp\"]");
}

TEST(RunMacroArray, MissingGroupsStillGiveTheirSeparators) {
  EXPECT_EQ(cad::ValueText(
                BuildTimingMacroArray([](std::int32_t) -> const CMacroGroup* { return nullptr; })),
            "[null, null, null, null, null]");
  // An empty lookup function is accepted too, and counts as six missing groups.
  EXPECT_EQ(BuildTimingMacroArray(nullptr).size(), 5u);
}
