/*
 * Checks the short progress text of a run and the tee that passes reports on to two receivers. The
 * progress object turns each handover into "number/count name" and calls back with the new text,
 * which the fixture collects in shown_. An empty text means that there is nothing left to show.
 */
#include "shared/report/run_progress.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shared/report/report_tee.h"
#include "shared/report/run_outcome.h"

namespace report {
namespace {

using ::testing::ElementsAre;

class RunProgressTest : public ::testing::Test {
 protected:
  std::vector<std::string> shown_;
  // The callback writes to shown_, which is declared first and therefore outlives progress_.
  RunProgress progress_{[this](const std::string& text) { shown_.push_back(text); }};
};

TEST_F(RunProgressTest, EachFileInTurnThenNothingOnceTheLastHasItsResult) {
  progress_.HandingOver(1, 2, "/job/a.igs");
  progress_.FileFinished("/job/a.igs", FileVerdict::kDone, "");
  // Backslash paths are cut to the file name as well, giving "2/2 b.igs".
  progress_.HandingOver(2, 2, "C:\\job\\b.igs");
  progress_.FileFinished("C:\\job\\b.igs", FileVerdict::kFailed, "no sheet");
  EXPECT_THAT(shown_, ElementsAre("1/2 a.igs", "2/2 b.igs", ""));
}

TEST_F(RunProgressTest, ABatchHandedOverAtOnceEndsWithTheResultOfItsLastFile) {
  progress_.HandingOver(1, 3, "/job/a.igs");
  progress_.HandingOver(2, 3, "/job/b.igs");
  progress_.HandingOver(3, 3, "/job/c.igs");
  progress_.FileFinished("/job/a.igs", FileVerdict::kDone, "");
  progress_.FileFinished("/job/b.igs", FileVerdict::kDone, "");
  // Two results are in, yet the text stands, because it waits for the result of file 3 of 3.
  EXPECT_EQ(progress_.Text(), "3/3 c.igs");
  progress_.FileFinished("/job/c.igs", FileVerdict::kDone, "");
  EXPECT_EQ(progress_.Text(), "");
}

TEST_F(RunProgressTest, AStoppedRunLeavesNoProgressBehind) {
  progress_.HandingOver(1, 5, "/job/a.igs");
  progress_.RunAborted("the CAD went away");
  // The text is already empty, so a second abort must not call back again.
  progress_.RunAborted("again");
  EXPECT_THAT(shown_, ElementsAre("1/5 a.igs", ""));
}

TEST(ReportTeeTest, BothDisplaysSeeEveryReport) {
  RunOutcome first;
  RunOutcome second;
  ReportTee tee(first, second);
  tee.HandingOver(1, 1, "/job/a.igs");
  tee.FileFinished("/job/a.igs", FileVerdict::kDone, "");
  tee.Skipped("/job/b.txt", "not a CAD file");
  tee.RunAborted("stopped");
  for (const RunOutcome* outcome : {&first, &second}) {
    EXPECT_EQ(outcome->CountWith(FileVerdict::kDone), 1u);
    EXPECT_EQ(outcome->Skips().size(), 1u);
    // The one file was done, so the single failure in each outcome comes from RunAborted.
    EXPECT_EQ(outcome->Failures().size(), 1u);
  }
}

}  // namespace
}  // namespace report
