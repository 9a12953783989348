// Tessaro's program file end to end: the real program on a work copy of the sample target
// folder, starting the stand-in CAD through the product folder.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "tests/unfold/app/program_rig.h"

namespace {

using ::testing::IsSupersetOf;

constexpr std::chrono::seconds kRunBound{120};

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

TEST(TessaroProgram, CommandLineFilesAreUnfoldedLoggedAndTheProgramCloses) {
  app_e2e::ProgramRig rig("unfold");
  const app_e2e::RunResult result =
      rig.Run(TESSARO_PATH, {rig.JobFile("bracket.igs"), rig.JobFile("cover.stp")}, kRunBound);

  ASSERT_TRUE(result.ended);
  EXPECT_EQ(result.exit_code, 0);
  const std::vector<std::string> operations = rig.Operations();
  const std::size_t arguments = Find(operations, "UnfoldBatchService.SetArguments");
  const std::size_t registered = Find(operations, "UnfoldBatchService.SetTessaroRunning");
  const std::size_t begun = Find(operations, "UnfoldBatchService.BeginBatch", registered);
  const std::size_t first_entry = Find(operations, "UnfoldBatchService.CommitEntry", begun);
  const std::size_t second_entry =
      Find(operations, "UnfoldBatchService.CommitEntry", first_entry + 1);
  const std::size_t ended = Find(operations, "UnfoldBatchService.EndBatch", second_entry);
  EXPECT_LT(arguments, registered);
  EXPECT_LT(registered, begun);
  EXPECT_LT(begun, first_entry);
  EXPECT_LT(first_entry, second_entry);
  EXPECT_LT(second_entry, ended);
  EXPECT_LT(ended, operations.size());
  EXPECT_THAT(rig.JobFiles(), IsSupersetOf({"bracket.SLDPRT", "cover.SLDPRT", "bracket_log.htm",
                                            "cover_log.htm", "TessaroLog.htm"}));
  // The CAD this program started ends with it.
  EXPECT_TRUE(rig.CadGone());
}

TEST(TessaroProgram, AFileTypeSwitchedOffInItsFolderIsNotHandedOver) {
  app_e2e::ProgramRig rig("unfold");
  // The sample folder takes IGES and STEP only.
  const std::string other = rig.JobFile("part.sat");
  std::ofstream(other) << "ACIS stand-in text\n";
  const app_e2e::RunResult result =
      rig.Run(TESSARO_PATH, {rig.JobFile("bracket.igs"), other}, kRunBound);

  ASSERT_TRUE(result.ended);
  EXPECT_EQ(result.exit_code, 0);
  for (const cadsim::JournalEntry& entry : rig.Journal()) {
    if (entry.op == "UnfoldBatchService.SetFileEntry") {
      EXPECT_EQ(entry.args.find("part.sat"), std::string::npos) << entry.args;
    }
  }
  EXPECT_TRUE(rig.Exists(rig.JobFile("bracket.SLDPRT")));
}

}  // namespace
