// Formiva's program file end to end: the real program on a work copy of the sample target
// folder, starting the stand-in CAD through the product folder.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/journal_normal_form.h"
#include "tests/unfold/app/program_rig.h"

namespace {

using app_e2e::FindOperation;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsSupersetOf;

// Start-up waits up to a minute for a CAD window to show, which a session without a window
// system never reports; the bound leaves room for that.
constexpr std::chrono::seconds kRunBound{180};

// Compares the whole run's journal, in its normal form, with one record file, so an added, missing
// or reordered call that survives the normal form fails here even when both workbooks are built.
TEST(FormivaProgram, ACommandLineBatchMakesTheCallsOnRecordForEverySystem) {
  // The same record holds the Windows programs' run against the stand-in over COM.
  app_e2e::ProgramRig rig("parametric");
  const app_e2e::RunResult result =
      rig.Run(FORMIVA_PATH, {rig.JobFile("shelf.xlsx"), rig.JobFile("tray.xlsx")}, kRunBound);
  // An assertion rather than an expectation: the exit code below says something only about a run
  // that ended within its bound.
  ASSERT_TRUE(result.ended);
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_TRUE(test_support::MatchesJournalOnRecord(
      rig.JournalNormalForm(), std::string(TF_TEST_DATA_DIR) + "/journals/formiva-batch.txt"));
}

// Checks only the order of the milestones, registration, two commits, then Execute, by searching
// for each one from the place where the last was found.
TEST(FormivaProgram, CommandLineWorkbooksAreBuiltAndTheProgramCloses) {
  app_e2e::ProgramRig rig("parametric");
  const app_e2e::RunResult result =
      rig.Run(FORMIVA_PATH, {rig.JobFile("shelf.xlsx"), rig.JobFile("tray.xlsx")}, kRunBound);

  ASSERT_TRUE(result.ended);
  EXPECT_EQ(result.exit_code, 0);
  const std::vector<std::string> operations = rig.Operations();
  const std::size_t registered = FindOperation(operations, "ParametricService.SetFormivaRunning");
  const std::size_t first_entry =
      FindOperation(operations, "ParametricService.CommitEntry", registered);
  // Starts one past the first entry, since a search from first_entry itself would find the same
  // CommitEntry again.
  const std::size_t second_entry =
      FindOperation(operations, "ParametricService.CommitEntry", first_entry + 1);
  const std::size_t executed = FindOperation(operations, "ParametricService.Execute", second_entry);
  EXPECT_LT(registered, first_entry);
  EXPECT_LT(first_entry, second_entry);
  EXPECT_LT(second_entry, executed);
  // FindOperation gives the size of the list for an operation it does not find, so this last check
  // catches a missing Execute. With 10 operations, the second commit at 7 and no Execute, executed
  // is 10: 7 < 10 still passes, 10 < 10 fails.
  EXPECT_LT(executed, operations.size());
  // A superset, because the job folder also holds the workbooks and settings.
  EXPECT_THAT(rig.JobFiles(), IsSupersetOf({"shelf.SLDASM", "tray.SLDASM"}));
  // The CAD this program started ends with it.
  EXPECT_TRUE(rig.CadGone());
}

TEST(FormivaProgram, AnAddInThatNeverLoadsEndsTheStartWithAFailure) {
  app_e2e::ProgramRig rig("parametric", "addin_missing 1\n");
  const app_e2e::RunResult result = rig.Run(FORMIVA_PATH, {rig.JobFile("shelf.xlsx")}, kRunBound);

  ASSERT_TRUE(result.ended);
  EXPECT_EQ(result.exit_code, 4);
  EXPECT_THAT(result.err, HasSubstr("It failed in the add-in of Korvane."));
  const std::vector<std::string> operations = rig.Operations();
  // The start got as far as asking the CAD for its add-in; together with the next check this
  // places the failure between that request and the registration.
  EXPECT_THAT(operations, Contains("CadApplication.GetAddIn"));
  // An index equal to the size means the call is nowhere in the journal.
  EXPECT_EQ(FindOperation(operations, "ParametricService.SetFormivaRunning"), operations.size());
  EXPECT_FALSE(rig.Exists(rig.JobFile("shelf.SLDASM")));
  EXPECT_TRUE(rig.CadGone());
}

TEST(FormivaProgram, AFailedWorkbookGivesExitCodeOneAndTheSummaryTellsEachWorkbook) {
  app_e2e::ProgramRig rig("parametric");
  // An empty file is no workbook the add-in can read.
  std::ofstream(rig.JobFile("empty.xlsx"));
  const std::string summary = rig.TempPath("summary.json");
  const app_e2e::RunResult result = rig.Run(FORMIVA_PATH,
                                            {"--summary", summary, rig.JobFile("shelf.xlsx"),
                                             rig.JobFile("empty.xlsx"), rig.JobFile("notes.txt")},
                                            kRunBound);

  ASSERT_TRUE(result.ended);
  EXPECT_EQ(result.exit_code, 1) << result.err;
  // The total counts only the workbooks to be run: three files are named, notes.txt is skipped, so
  // shelf.xlsx is 1 of 2.
  EXPECT_THAT(result.err, HasSubstr("formiva: 1/2 shelf.xlsx"));
  EXPECT_THAT(result.err, HasSubstr("formiva: skipped " + rig.JobFile("notes.txt")));
  EXPECT_THAT(result.err, HasSubstr("formiva: failed " + rig.JobFile("empty.xlsx")));
  std::ifstream in(summary);
  // A summary that is absent or malformed makes parse throw, which ends the test as failed.
  const nlohmann::json json = nlohmann::json::parse(in);
  EXPECT_EQ(json.at("program"), "formiva");
  EXPECT_EQ(json.at("exit_code"), 1);
  // Keyed by path, so the order of the files in the summary does not matter, while a file too many
  // or too few still breaks the equality below.
  std::map<std::string, std::string> results;
  for (const nlohmann::json& file : json.at("files")) {
    results[file.at("path")] = file.at("result");
  }
  EXPECT_EQ(results, (std::map<std::string, std::string>{{rig.JobFile("shelf.xlsx"), "done"},
                                                         {rig.JobFile("empty.xlsx"), "failed"},
                                                         {rig.JobFile("notes.txt"), "skipped"}}));
}

TEST(FormivaProgram, ExplainListsTheWorkbooksWithoutStartingTheCad) {
  app_e2e::ProgramRig rig("parametric");
  const app_e2e::RunResult result = rig.Run(
      FORMIVA_PATH, {"--explain", rig.JobFile("tray.xlsx"), rig.JobFile("notes.txt")}, kRunBound);

  ASSERT_TRUE(result.ended);
  // A named file that does not exist is explained in the output and leaves the exit code at 0.
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_TRUE(rig.Journal().empty());
  EXPECT_THAT(result.out, HasSubstr("1. " + rig.JobFile("tray.xlsx")));
  EXPECT_THAT(result.out, HasSubstr(rig.JobFile("ParametricParameter.ini")));
  // The reason stands on its own line under the path, so the match depends on the line break and
  // the six spaces.
  EXPECT_THAT(result.out, HasSubstr(rig.JobFile("notes.txt") + "\n      no such file"));
}

}  // namespace
