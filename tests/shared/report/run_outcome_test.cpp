/*
 * Feeds a run's reports into the outcome and checks the exit code and reason it derives from them.
 * Each table case is replayed in one order: files with verdicts, files without a result, an error
 * box, a skip, and then the decision. Two further tests cover a startup failure that was reported
 * explicitly and a path that is handed over twice.
 */
#include "shared/report/run_outcome.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace report {
namespace {

// What a program reported over its life, and the exit code that follows.
struct OutcomeCase {
  const char* name;
  // GoogleTest finds this friend by argument-dependent lookup and prints the case name on a
  // failure instead of the raw bytes of the struct.
  friend void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << c.name; }
  bool started_up;
  bool files_given;
  std::vector<FileVerdict> verdicts;  // one file handed over per verdict
  int unknown = 0;                    // files handed over without a result
  bool error_box = false;
  bool skipped = false;
  ExitCode code;
};

class Outcome : public ::testing::TestWithParam<OutcomeCase> {};

TEST_P(Outcome, DecidesTheExitCode) {
  const OutcomeCase& c = GetParam();
  RunOutcome outcome;
  std::size_t number = 0;
  for (const FileVerdict verdict : c.verdicts) {
    const std::string path = "/job/f" + std::to_string(++number) + ".igs";
    outcome.HandingOver(number, c.verdicts.size(), path);
    outcome.FileFinished(path, verdict, "");
  }
  // No FileFinished follows, so these files stay without a result. One of them beside a finished
  // file is enough for kFilesFailed.
  for (int index = 0; index < c.unknown; ++index) {
    outcome.HandingOver(1, 1, "/job/u.igs");
  }
  if (c.error_box) {
    outcome.ErrorShown("It failed in the Batch process.");
  }
  if (c.skipped) {
    outcome.Skipped("/job/x.sat", "type off");
  }
  EXPECT_EQ(outcome.Decide(c.started_up, c.files_given), c.code);
  // A reason has to be given exactly when the code is not success, so both calls must get the same
  // arguments.
  EXPECT_EQ(outcome.DecisionReason(c.started_up, c.files_given).empty(),
            c.code == ExitCode::kSuccess);
}

// The cases fix which report outweighs which. A skip beside finished files still gives success,
// but a run that was given files and handed over none is aborted. An error box aborts even though
// its one file was done, and with started_up false the same box gives kStartupFailed, so a failed
// start ranks above an abort.
INSTANTIATE_TEST_SUITE_P(
    Cases, Outcome,
    ::testing::Values(
        OutcomeCase{"IdleClose", true, false, {}, 0, false, false, ExitCode::kSuccess},
        OutcomeCase{"AllDone",
                    true,
                    true,
                    {FileVerdict::kDone, FileVerdict::kDone},
                    0,
                    false,
                    true,
                    ExitCode::kSuccess},
        OutcomeCase{"OneFailed",
                    true,
                    true,
                    {FileVerdict::kDone, FileVerdict::kFailed},
                    0,
                    false,
                    false,
                    ExitCode::kFilesFailed},
        OutcomeCase{"ResultNeverLearned",
                    true,
                    true,
                    {FileVerdict::kDone},
                    1,
                    false,
                    false,
                    ExitCode::kFilesFailed},
        OutcomeCase{"ErrorBoxAbortsTheRun",
                    true,
                    true,
                    {FileVerdict::kDone},
                    0,
                    true,
                    false,
                    ExitCode::kAborted},
        OutcomeCase{"NothingHandedOver", true, true, {}, 0, false, true, ExitCode::kAborted},
        OutcomeCase{"StartupFailed", false, true, {}, 0, true, false, ExitCode::kStartupFailed}),
    [](const ::testing::TestParamInfo<OutcomeCase>& tested) {
      return std::string(tested.param.name);
    });

TEST(RunOutcomeTest, AStartupFailureWinsEvenWhenTheLoopRan) {
  RunOutcome outcome;
  outcome.StartupFailed("no session bus");
  // The argument says that the program started, yet the reported failure decides, and its text
  // comes back unchanged as the reason.
  EXPECT_EQ(outcome.Decide(true, false), ExitCode::kStartupFailed);
  EXPECT_EQ(outcome.DecisionReason(true, false), "no session bus");
}

TEST(RunOutcomeTest, AFileHandedOverAgainGetsARecordOfItsOwn) {
  RunOutcome outcome;
  outcome.HandingOver(1, 1, "/a.igs");
  outcome.FileFinished("/a.igs", FileVerdict::kFailed, "Error");
  outcome.HandingOver(1, 1, "/a.igs");
  outcome.FileFinished("/a.igs", FileVerdict::kDone, "OK");
  // Records belong to a handover, not to a path. The second result has to land in the second
  // record; matching by path alone could overwrite the first failure.
  ASSERT_EQ(outcome.Files().size(), 2u);
  EXPECT_EQ(outcome.Files()[0].verdict, FileVerdict::kFailed);
  EXPECT_EQ(outcome.Files()[1].verdict, FileVerdict::kDone);
}

}  // namespace
}  // namespace report
