/*
 * Pins the two macro timing tables, one for the unfold program and one for the parametric program,
 * entry by entry. Each table test requires an entry's id to equal its index, so an entry added,
 * dropped or moved fails here. The lookup by id is then tried on the same tables.
 */
#include "shared/macros/macro_timings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(MacroTimings, UnfoldProgramHasSixInIdOrder) {
  const auto timings = UnfoldMacroTimings();
  // Stops the test on a wrong size, because the loop indexes the expected arrays by the table's
  // own length.
  ASSERT_EQ(timings.size(), 6u);
  const std::string sections[] = {"Import", "DocSave",    "SheetMetalDef",
                                  "Batch",  "DocProcess", "UnfoldProcess"};
  const int labels[] = {155, 165, 156, 157, 158, 159};
  for (std::size_t i = 0; i < timings.size(); ++i) {
    EXPECT_EQ(timings[i].id, static_cast<int>(i));
    EXPECT_EQ(timings[i].section, sections[i]);
    EXPECT_EQ(timings[i].label_string_id, labels[i]);
  }
}

TEST(MacroTimings, ParametricProgramHasFourInIdOrder) {
  const auto timings = ParametricMacroTimings();
  ASSERT_EQ(timings.size(), 4u);
  const std::string sections[] = {"DocSave", "Batch", "DocProcess", "ParametricProcess"};
  const int labels[] = {114, 115, 110, 111};
  for (std::size_t i = 0; i < timings.size(); ++i) {
    EXPECT_EQ(timings[i].id, static_cast<int>(i));
    EXPECT_EQ(timings[i].section, sections[i]);
    EXPECT_EQ(timings[i].label_string_id, labels[i]);
  }
}

TEST(MacroTimings, FindByIdOrNothing) {
  ASSERT_NE(FindMacroTiming(UnfoldMacroTimings(), 5), nullptr);
  EXPECT_EQ(std::string(FindMacroTiming(UnfoldMacroTimings(), 5)->section), "UnfoldProcess");
  // Id 4 exists in the unfold table but is one past the parametric ids 0 to 3.
  EXPECT_EQ(FindMacroTiming(ParametricMacroTimings(), 4), nullptr);
  EXPECT_EQ(FindMacroTiming(UnfoldMacroTimings(), -1), nullptr);
}

}  // namespace
