/*
 * Exercises the two limits that make a run restart the CAD: one on the files of a batch, which
 * cuts a run into slices, and one on the number of runs. The limits are written to the target
 * folder's Parameter.ini before the run that reads them. The faked program records each shutdown
 * and relaunch, and the CAD journal records the batches, so the tests can compare where the
 * restarts fall with what was handed over. The engine's process counter ties the limits together,
 * since a successful restart of either kind sets it back to zero.
 */
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/unfold/window/run_control_fixture.h"

namespace {

namespace ids = marlevo_ids;

using SlicesTest = RunControlFixture;

// Names run from f1.igs to the given count, and a count of zero gives an empty list.
std::vector<std::string> Files(int count) {
  std::vector<std::string> files;
  for (int i = 1; i <= count; ++i) {
    files.push_back("f" + std::to_string(i) + ".igs");
  }
  return files;
}

// Restarts lie between slices only. Seven files at a limit of 3 give slices of 3, 3 and 1 with
// restarts after 3 and 6 files, while exactly three files need none. A limit of 0 means no
// slicing.
TEST_F(SlicesTest, BatchFileCountLimitCutsTheRunIntoSlicesWithACadRestartBetweenThem) {
  const struct {
    int limit;
    int files;
    std::vector<int> slices;
    std::vector<std::string> restarts;
  } cases[] = {
      {3,
       7,
       {3, 3, 1},
       {"ShutDownCad after 3", "RelaunchCad shown", "ShutDownCad after 6", "RelaunchCad shown"}},
      {3, 3, {3}, {}},
      {3, 2, {2}, {}},
      {0, 4, {4}, {}},
  };
  int index = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.limit) + " / " + std::to_string(c.files));
    cad_.ClearJournal();
    program_.calls.clear();
    Open();
    const std::string name = "t" + std::to_string(++index);
    const std::string folder = TargetWith(Files(c.files), name);
    temp_.WriteFile(name + "/Parameter.ini",
                    "[Options]\nBatchFileCountLimit=" + std::to_string(c.limit) + "\n");
    CheckRows(folder, Files(c.files));
    // A count other than zero lets the test see a reset: it stays 5 without a restart and becomes
    // 0 with one.
    dlg_->Engine().SetProcessCounter(5);

    ASSERT_TRUE(dlg_->Click(ids::kRunNow));

    std::vector<int> slices;
    // Rebuilds the slice sizes from the flat list: "|" starts a new count and an entry adds to the
    // last one. This relies on a "|" coming first, as there is no count to add to before it.
    for (const std::string& handed : HandedFiles()) {
      if (handed == "|") {
        slices.push_back(0);
      } else {
        ++slices.back();
      }
    }
    EXPECT_EQ(slices, c.slices);
    EXPECT_EQ(program_.calls, c.restarts);
    // A restart starts the count of runs again.
    EXPECT_EQ(dlg_->Engine().ProcessCounter(), c.restarts.empty() ? 5 : 0);
    EXPECT_TRUE(message_boxes_.Boxes().empty());
  }
}

TEST_F(SlicesTest, AFailedRestartBetweenSlicesEndsTheRunWithMessage119) {
  Open();
  const std::string folder = TargetWith(Files(5));
  // The process limit of 9 is far above the single run made here, so the restart that fails is the
  // one between slices.
  temp_.WriteFile("t/Parameter.ini",
                  "[Options]\nBatchFileCountLimit=2\nBatchProcessCountLimit=9\n");
  CheckRows(folder, Files(5));
  program_.relaunch_result = false;

  ASSERT_TRUE(dlg_->Click(ids::kRunNow));

  EXPECT_EQ(BatchCount(), 1);
  EXPECT_EQ(message_boxes_.Texts(), std::vector<std::string>{"It failed in the Batch process."});
  // The files of the slices that never came are named as failed, with the reason.
  ASSERT_EQ(outcome_.Files().size(), 5u);
  // With a limit of 2 the first slice holds the files at index 0 and 1, so indices 2 to 4 are the
  // ones that never reached the CAD.
  for (std::size_t index = 2; index < 5; ++index) {
    SCOPED_TRACE(outcome_.Files()[index].path);
    EXPECT_EQ(outcome_.Files()[index].verdict, report::FileVerdict::kFailed);
    EXPECT_EQ(outcome_.Files()[index].detail,
              "not handed over: the CAD could not be restarted for its slice");
  }
  // The second file was handed over, so it must not carry the reason given for files that were
  // not.
  EXPECT_NE(outcome_.Files()[1].detail, outcome_.Files()[2].detail);
  // The failed run still counts.
  EXPECT_EQ(dlg_->Engine().ProcessCounter(), 1);
  EXPECT_TRUE(dlg_->IsVisible());
}

TEST_F(SlicesTest, EitherLimitSortsTheRowsByDateFirst) {
  const struct {
    const char* options;
    bool sorted;
  } cases[] = {
      {"BatchFileCountLimit=1\n", true},
      {"BatchProcessCountLimit=1\n", true},
      {"BatchFileCountLimit=0\nBatchProcessCountLimit=0\n", false},
  };
  int index = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.options);
    list_.calls.clear();
    Open();
    const std::string name = "s" + std::to_string(++index);
    const std::string folder = TargetWith({"a.igs"}, name);
    temp_.WriteFile(name + "/Parameter.ini", std::string("[Options]\n") + c.options);
    CheckRows(folder, {"a.igs"});

    ASSERT_TRUE(dlg_->Click(ids::kRunNow));

    // Comparing the exact number also catches a run that sorts twice.
    EXPECT_EQ(list_.Count("SortTargetListByDate"), c.sorted ? 1 : 0);
  }
}

TEST_F(SlicesTest, BatchProcessCountLimitRestartsTheCadAfterEverySecondPeriodicRun) {
  Open();
  const std::string folder = TargetWith({"a.igs"});
  temp_.WriteFile("t/Parameter.ini", "[Options]\nBatchProcessCountLimit=2\n");
  CheckRows(folder, {"a.igs"});
  dlg_->SetText(ids::kTime, "1");
  ASSERT_TRUE(dlg_->Click(ids::kStartTimer));

  // Four minutes at an interval of one minute give four runs. The counter reaches 2 after the
  // second and again after the fourth, so it stands at 0 at the end.
  loop_.RunFor(4 * 60'000);

  EXPECT_EQ(BatchCount(), 4);
  EXPECT_EQ(program_.calls, (std::vector<std::string>{"ShutDownCad after 2", "RelaunchCad shown",
                                                      "ShutDownCad after 4", "RelaunchCad shown"}));
  EXPECT_EQ(dlg_->Engine().ProcessCounter(), 0);
}

TEST_F(SlicesTest, AFailedRestartAfterAPeriodicRunEndsThePeriodicRunsButNotThePoll) {
  Open();
  const std::string folder = TargetWith({"a.igs"});
  temp_.WriteFile("t/Parameter.ini", "[Options]\nBatchProcessCountLimit=1\n");
  CheckRows(folder, {"a.igs"});
  dlg_->SetText(ids::kTime, "1");
  ASSERT_TRUE(dlg_->Click(ids::kStartTimer));
  // The first run succeeds and reaches the limit of 1, and then the shutdown fails. The time that
  // follows would be enough for four more runs.
  program_.shut_down_result = false;

  loop_.RunFor(5 * 60'000);

  EXPECT_EQ(BatchCount(), 1);
  EXPECT_FALSE(dlg_->IsTimerArmed(0));
  EXPECT_TRUE(dlg_->IsTimerArmed(2));
  // The box stays checked although the periodic timer is gone, so its state does not tell whether
  // runs are still due.
  EXPECT_TRUE(dlg_->IsChecked(ids::kStartTimer));
}

// A relaunched CAD has a main window of its own; the old one has gone with its program.
TEST_F(SlicesTest, EverySliceAfterARestartWorksOnTheNewCadWindow) {
  const platform::WindowHandle old_window = CadWindow();
  const platform::WindowHandle new_window{0x2002};
  // The relaunch calls this between the two slices. It refers to the handles above by reference,
  // so they must live until the run is over.
  after_relaunch_ = [&] {
    other_windows_.RemoveWindow(old_window);
    // The CAD has to report the new handle too. With only the window list changed, the engine
    // would have no way to learn of the new window from the CAD.
    cad_.Scenario().window_handle = static_cast<std::uint64_t>(new_window);
    other_windows_.AddWindow(new_window, {4243, true, true, false, false});
  };
  Open();
  const std::string folder = TargetWith(Files(4), "w");
  temp_.WriteFile("w/Parameter.ini", "[Options]\nBatchFileCountLimit=2\n");
  CheckRows(folder, Files(4));

  ASSERT_TRUE(dlg_->Click(ids::kRunNow));

  // Four files at a limit of 2 need one restart, which is one shutdown and one relaunch.
  ASSERT_EQ(program_.calls.size(), 2u);
  EXPECT_EQ(dlg_->Engine().CadWindow(), new_window);
  // The new window, minimised at its start, was restored for the second slice.
  EXPECT_FALSE(other_windows_.State(new_window).minimized);
  const std::string new_text = std::to_string(static_cast<std::uint64_t>(new_window));
  EXPECT_NE(std::find(other_windows_.Actions().begin(), other_windows_.Actions().end(),
                      "Restore " + new_text),
            other_windows_.Actions().end());
}

}  // namespace
