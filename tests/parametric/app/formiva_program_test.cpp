// Formiva's program file end to end: the real program on a work copy of the sample target
// folder, starting the stand-in CAD through the product folder.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/unfold/app/program_rig.h"

namespace {

using ::testing::Contains;
using ::testing::IsSupersetOf;

// Start-up waits up to a minute for a CAD window to show, which a session without a window
// system never reports; the bound leaves room for that.
constexpr std::chrono::seconds kRunBound{180};

// The position of the first entry of op at or after from; the journal's size when none.
std::size_t Find(const std::vector<std::string>& operations, const std::string& op,
                 std::size_t from = 0) {
  for (std::size_t at = from; at < operations.size(); ++at) {
    if (operations[at] == op) {
      return at;
    }
  }
  return operations.size();
}

TEST(FormivaProgram, CommandLineWorkbooksAreBuiltAndTheProgramCloses) {
  app_e2e::ProgramRig rig("parametric");
  const app_e2e::RunResult result =
      rig.Run(FORMIVA_PATH, {rig.JobFile("shelf.xlsx"), rig.JobFile("tray.xlsx")}, kRunBound);

  ASSERT_TRUE(result.ended);
  EXPECT_EQ(result.exit_code, 0);
  const std::vector<std::string> operations = rig.Operations();
  const std::size_t registered = Find(operations, "ParametricService.SetFormivaRunning");
  const std::size_t first_entry = Find(operations, "ParametricService.CommitEntry", registered);
  const std::size_t second_entry =
      Find(operations, "ParametricService.CommitEntry", first_entry + 1);
  const std::size_t executed = Find(operations, "ParametricService.Execute", second_entry);
  EXPECT_LT(registered, first_entry);
  EXPECT_LT(first_entry, second_entry);
  EXPECT_LT(second_entry, executed);
  EXPECT_LT(executed, operations.size());
  EXPECT_THAT(rig.JobFiles(), IsSupersetOf({"shelf.SLDASM", "tray.SLDASM"}));
  // The CAD this program started ends with it.
  EXPECT_TRUE(rig.CadGone());
}

TEST(FormivaProgram, AnAddInThatNeverLoadsEndsTheStartWithAFailure) {
  app_e2e::ProgramRig rig("parametric", "addin_missing 1\n");
  const app_e2e::RunResult result = rig.Run(FORMIVA_PATH, {rig.JobFile("shelf.xlsx")}, kRunBound);

  ASSERT_TRUE(result.ended);
  EXPECT_EQ(result.exit_code, 1);
  const std::vector<std::string> operations = rig.Operations();
  EXPECT_THAT(operations, Contains("CadApplication.GetAddIn"));
  EXPECT_EQ(Find(operations, "ParametricService.SetFormivaRunning"), operations.size());
  EXPECT_FALSE(rig.Exists(rig.JobFile("shelf.SLDASM")));
  EXPECT_TRUE(rig.CadGone());
}

}  // namespace
