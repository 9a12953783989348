// The refresh of the target list on virtual time: refreshes from the window's controls and the
// Target Option, the poll timer and its background refresh (run as a task of the window's own
// loop), the folder checks with their messages and the precedence of the window's refresh.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/virtual_clock.h"
#include "tests/unfold/window/target_refresh_fixture.h"
#include "unfold/engine/folder_wait.h"
#include "unfold/window/marlevo_timers.h"

namespace {

namespace ids = marlevo_ids;
namespace timers = marlevo_timers;
using refresh_test::PostedRefreshRunner;

// The tests refresh the target list through the window's controls, by direct calls and through the
// poll timer, and then compare row names, checks, message boxes, timers and flags. SetUp replaces
// the worker with a runner that posts the background refresh to loop_, so it runs on the test's
// own thread. RunPoll drives one whole poll: it arms the timer, moves the virtual clock to the due
// time and lets the loop run dry. A test must choose its folder with UseTarget before that, and
// Targets() holds the state shared by both kinds of refresh.
class BackgroundRefreshTest
    : public refresh_test::TargetRefreshFixture<test_support::VirtualClock> {
 protected:
  void SetUp() override {
    OpenWindow();
    auto runner = std::make_unique<PostedRefreshRunner>(loop_);
    // The raw pointer is taken before the move, which leaves the unique_ptr empty. Targets() owns
    // the runner from then on, so runner_ may be used only while that owner keeps it.
    runner_ = runner.get();
    Targets().SetWorkerRunner(std::move(runner));
  }

  // Lets the poll timer come due and everything it starts run.
  void RunPoll() {
    // Arming the timer here puts the poll exactly kPollMs ahead, whatever the test did before.
    // RunUntilIdle is still needed, because the refresh is a posted task and not part of the timer
    // call.
    window_->SetTimer(timers::kPollTimer, timers::kPollMs);
    loop_.RunFor(timers::kPollMs);
    loop_.RunUntilIdle();
  }

  PostedRefreshRunner* runner_ = nullptr;
};

TEST_F(BackgroundRefreshTest, FileTypeBoxRefreshesTheListWithTheTargetOption) {
  UseTarget("t", {"a.igs", "old_b.igs", "c.stp"});
  window_->SelectTargetMode(TargetMode::kExclude);
  // The capital letters show that the pattern matches without regard to case: "OLD" switches off
  // old_b.igs.
  window_->SetText(ids::kTargetValue, "OLD");
  // The box is cleared first because a click toggles it; c.stp stays out of the list since its
  // type is not chosen.
  window_->SetChecked(ids::kIges, false);
  ASSERT_TRUE(window_->Click(ids::kIges));  // checks it and refreshes
  EXPECT_EQ(Names(), (std::vector<std::string>{"a.igs", "old_b.igs"}));
  EXPECT_EQ(Checks(), (std::vector<bool>{true, false}));
  EXPECT_TRUE(message_boxes_.Boxes().empty());
}

TEST_F(BackgroundRefreshTest, TargetOptionButtonsAndThePatternRecomputeEveryRowWithoutCollecting) {
  UseTarget("t", {"a.igs", "old_b.igs"});
  ASSERT_TRUE(Targets().RefreshFromWindow());
  EXPECT_EQ(Checks(), (std::vector<bool>{true, true}));
  // Leaving the folder box commits its folder and collects again; the buttons do not.
  ASSERT_TRUE(window_->SetFocus(ids::kTargetList));
  // This file stays out of the names checked below, which proves that the option buttons only
  // recompute the checks and do not read the folder again.
  temp_.WriteFile("t/new.igs", "x");

  ASSERT_TRUE(window_->Click(ids::kTargetExclude));
  EXPECT_TRUE(window_->IsItemEnabled(ids::kTargetValue));
  // With every row off, the check on a.igs below can come only from the pattern being applied once
  // its field loses the focus.
  ASSERT_TRUE(window_->Click(ids::kAllOff));
  ASSERT_TRUE(window_->SetFocus(ids::kTargetValue));
  ASSERT_TRUE(window_->TypeText(ids::kTargetValue, "old"));
  ASSERT_TRUE(window_->KillFocus(ids::kTargetValue));
  EXPECT_EQ(Names(), (std::vector<std::string>{"a.igs", "old_b.igs"}));
  EXPECT_EQ(Checks(), (std::vector<bool>{true, false}));

  ASSERT_TRUE(window_->Click(ids::kTargetInclude));
  // The pattern "old" is still in the field, so changing from exclude to include turns both checks
  // round.
  EXPECT_EQ(Checks(), (std::vector<bool>{false, true}));
  ASSERT_TRUE(window_->Click(ids::kTargetAll));
  EXPECT_FALSE(window_->IsItemEnabled(ids::kTargetValue));
  EXPECT_EQ(Checks(), (std::vector<bool>{true, true}));
  EXPECT_EQ(window_->SelectedTargetMode(), TargetMode::kAll);
}

TEST_F(BackgroundRefreshTest, ListButtonsAndHeaderWorkThroughTheWindow) {
  UseTarget("t", {"a.igs", "b.igs", "c.igs"});
  ASSERT_TRUE(Targets().RefreshFromWindow());
  // Only the selected rows are toggled, so the middle one stays on. The button then hands the
  // focus back to the list.
  ASSERT_TRUE(window_->SelectRows(ids::kTargetList, {0, 2}));
  ASSERT_TRUE(window_->Click(ids::kTargetOnOff));
  EXPECT_EQ(Checks(), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(window_->FocusedId(), ids::kTargetList);
  ASSERT_TRUE(window_->Click(ids::kAllOn));
  EXPECT_EQ(Checks(), (std::vector<bool>{true, true, true}));

  ASSERT_TRUE(window_->ClickColumnHeader(ids::kTargetList, 0));
  EXPECT_EQ(Names(), (std::vector<std::string>{"c.igs", "b.igs", "a.igs"}));

  // No log anywhere and no run yet: "No Batch" switches every row on.
  ASSERT_TRUE(window_->Click(ids::kAllOff));
  ASSERT_TRUE(window_->Click(ids::kNoBatch));
  EXPECT_EQ(Checks(), (std::vector<bool>{true, true, true}));
  // The log belongs to b.igs by its name, the file name without its extension followed by
  // "_log.htm". The rows now stand as c, b, a, so the middle check goes off.
  temp_.WriteFile("t/b_log.htm", "log");
  ASSERT_TRUE(window_->Click(ids::kNoBatch));
  EXPECT_EQ(Checks(), (std::vector<bool>{true, false, true}));

  // What a run takes: the checked rows in display order.
  const std::string folder = temp_.PathOf("t");
  // The header click left the list in descending order, so c comes before a; b is unchecked and is
  // left out.
  EXPECT_EQ(Targets().CheckedTargetEntries(),
            (std::vector<CTargetEntry>{{folder + "/c.igs", ""}, {folder + "/a.igs", ""}}));
  Targets().SortTargetListByDate();
  EXPECT_EQ(List().SortColumn(), CTargetList::kDateColumn);
}

TEST_F(BackgroundRefreshTest, PollRefreshesKeepingTheUsersChecksAndArmsItselfAgain) {
  UseTarget("t", {"a.igs", "b.igs"});
  ASSERT_TRUE(Targets().RefreshFromWindow());
  // The pattern set below does not match a.igs, so this row would come back on if the poll
  // recomputed it.
  window_->SetRowCheck(ids::kTargetList, 0, false);
  temp_.WriteFile("t/c.igs", "x");
  // The Target Option now excludes "c", but the rows already listed keep their state.
  window_->SelectTargetMode(TargetMode::kExclude);
  // The semicolon separates two patterns. By them b would be off, but it is already listed and
  // stays on; c is new, so it takes its check from the option and comes in off.
  window_->SetText(ids::kTargetValue, "b;c");

  RunPoll();
  EXPECT_EQ(runner_->Starts(), 1);
  EXPECT_EQ(Names(), (std::vector<std::string>{"a.igs", "b.igs", "c.igs"}));
  EXPECT_EQ(Checks(), (std::vector<bool>{false, true, false}));
  EXPECT_TRUE(window_->IsTimerArmed(timers::kPollTimer));
  EXPECT_FALSE(Targets().Flags().BackgroundBusy());
  // The write probe leaves nothing behind.
  EXPECT_FALSE(file_system_.Exists(temp_.PathOf("t/Tessarro.ini")));
}

TEST_F(BackgroundRefreshTest, PollDoesNothingWhileABackgroundRefreshIsBusy) {
  UseTarget("t", {"a.igs"});
  // The flag is set by hand, as if a refresh were under way. The poll must then start no second
  // worker but still arm the timer, or polling would end here.
  Targets().Flags().SetBackgroundBusy(true);
  RunPoll();
  EXPECT_EQ(runner_->Starts(), 0);
  EXPECT_TRUE(window_->IsTimerArmed(timers::kPollTimer));
  EXPECT_TRUE(Names().empty());
}

TEST_F(BackgroundRefreshTest, BackgroundRefreshIsSkippedWhileRunNowIsActive) {
  UseTarget("t", {"a.igs"});
  Targets().SetRunNowActive(true);
  RunPoll();
  // Unlike the busy case, the worker is started here; the refresh itself gives way to the active
  // run and leaves the list empty.
  EXPECT_EQ(runner_->Starts(), 1);
  EXPECT_TRUE(Names().empty());
  EXPECT_TRUE(window_->IsTimerArmed(timers::kPollTimer));

  Targets().SetRunNowActive(false);
  // A second poll fills the list, so the skipped refresh has not stopped polling for good.
  RunPoll();
  EXPECT_EQ(Names(), (std::vector<std::string>{"a.igs"}));
}

TEST_F(BackgroundRefreshTest, ReadOnlyTargetShowsMessage150AndDropsTheFolderFromTheHistory) {
  const std::string other = UseTarget("other", {"o.igs"});
  // The folder chosen last heads the history, so "t" is the target and "other" is the one that
  // takes its place.
  const std::string target = UseTarget("t", {"a.igs"});
  ASSERT_TRUE(Targets().RefreshFromWindow());
  // The new file makes a refresh visible: if the failed poll had gone on to collect, b.igs would
  // be listed.
  temp_.WriteFile("t/b.igs", "x");
  // The check for a read-only folder tries to write this file in the target, so failing its writes
  // makes the folder look read-only.
  file_system_.FailWritesOf("Tessarro.ini");

  RunPoll();
  ASSERT_EQ(message_boxes_.Texts().size(), 1u);
  EXPECT_EQ(message_boxes_.Boxes()[0].text,
            "The folder only for reading cannot be specified for the target folder. ");
  EXPECT_EQ(message_boxes_.Boxes()[0].caption, "Tessaro");
  EXPECT_EQ(window_->FolderHistory().front(), other);
  EXPECT_EQ(window_->Text(ids::kTargetFolder), other);
  EXPECT_EQ(window_->FocusedId(), ids::kTargetFolder);
  EXPECT_TRUE(window_->ShowFolderErrors());
  EXPECT_EQ(Names(), (std::vector<std::string>{"a.igs"}));  // list unchanged
  EXPECT_TRUE(window_->IsTimerArmed(timers::kPollTimer));

  // With NoChkReadOnlyFolder the probe is not made.
  window_->AddToFolderHistory(target);
  temp_.WriteFile("t/Parameter.ini", "[Options]\nNoChkReadOnlyFolder=1\n");
  window_->Engine().LoadOptions(temp_.PathOf("t/Parameter.ini"));
  // Writes of the probe file still fail, so an unchanged count of one message and the arrival of
  // b.igs show that the probe was left out.
  RunPoll();
  EXPECT_EQ(message_boxes_.Texts().size(), 1u);
  EXPECT_EQ(Names(), (std::vector<std::string>{"a.igs", "b.igs"}));
}

TEST_F(BackgroundRefreshTest, MissingTargetShowsMessage141AndTheNextFolderBecomesTheTarget) {
  const std::string other = UseTarget("other", {"o.igs"});
  window_->AddToFolderHistory(temp_.PathOf("gone"));
  const std::uint64_t before = clock_.Ticks();

  EXPECT_FALSE(Targets().RefreshFromWindow());
  EXPECT_EQ(message_boxes_.Texts(), (std::vector<std::string>{"The target folder doesn't exist."}));
  EXPECT_EQ(window_->FolderHistory().front(), other);
  EXPECT_EQ(window_->Text(ids::kTargetFolder), other);
  EXPECT_EQ(window_->FocusedId(), ids::kTargetFolder);
  EXPECT_TRUE(window_->ShowFolderErrors());
  // Ten tests a second apart.
  EXPECT_EQ(clock_.Ticks() - before, 9u * kFolderPauseMs);
}

TEST_F(BackgroundRefreshTest, WhileTheFolderBoxIsOpenAnotherRefreshRaisesNoErrorAndGoesOn) {
  const std::string other = UseTarget("other", {"o.igs"});
  const std::string gone = temp_.MakeFolder("gone");
  temp_.WriteFile("gone/g.igs", "x");
  window_->AddToFolderHistory(gone);
  ASSERT_TRUE(Targets().RefreshFromWindow());
  ASSERT_EQ(Names(), (std::vector<std::string>{"g.igs"}));
  // The folder has to exist for the first refresh, so that there are rows to keep, and disappears
  // only afterwards.
  std::filesystem::remove_all(gone);

  bool nested = false;
  std::uint64_t nested_took = 0;
  // The callback runs while the message of the outer refresh is still open, so the refresh inside
  // it is nested in the outer one. It makes its own nine pauses and returns true, but adds no
  // second message.
  message_boxes_.SetWhileOpen([&](const test_support::RecordingMessageBoxes::Box&) {
    // The refresh of a periodic run while the background refresh's box is up.
    const std::uint64_t opened_at = clock_.Ticks();
    nested = Targets().RefreshTargetList(true);
    nested_took = clock_.Ticks() - opened_at;
    // The missing folder leaves the history only after the message has been closed; until then it
    // is still the target.
    EXPECT_EQ(window_->FolderHistory().front(), gone);
  });
  RunPoll();
  EXPECT_EQ(message_boxes_.Texts(), (std::vector<std::string>{"The target folder doesn't exist."}));
  EXPECT_TRUE(nested);
  EXPECT_EQ(nested_took, 9u * kFolderPauseMs);
  // The nested refresh kept the rows of the missing folder.
  EXPECT_EQ(Names(), (std::vector<std::string>{"g.igs"}));
  EXPECT_EQ(window_->FolderHistory().front(), other);
  EXPECT_TRUE(window_->ShowFolderErrors());
}

TEST_F(BackgroundRefreshTest, EmptyUserExtensionListFailsWithoutAMessage) {
  UseTarget("t", {"a.igs"});
  // The box for user-defined types is on but names no extension. The whole refresh then fails, so
  // even a.igs, whose type is chosen, is not listed.
  window_->SetChecked(ids::kUserDefine, true);
  window_->SetText(ids::kUserDefineExt, "");
  EXPECT_FALSE(Targets().RefreshFromWindow());
  EXPECT_TRUE(message_boxes_.Boxes().empty());
  EXPECT_TRUE(Names().empty());
}

TEST_F(BackgroundRefreshTest, ConfigurationsBecomeRowsAndAreAskedOnTheWindowsThread) {
  const std::string target = UseTarget("t", {"a.igs"});
  temp_.WriteFile("t/p.sldprt", "x");
  GiveConfigurations("t/p.sldprt", {"Long", "Short"});
  window_->SetChecked(ids::kSolidWorksPart, true);
  window_->SetChecked(ids::kConfiguration, true);
  ASSERT_TRUE(Targets().RefreshFromWindow());
  window_->SetRowCheck(ids::kTargetList, 2, false);  // p.sldprt|Long

  GiveConfigurations("t/p.sldprt", {"Long", "Short", "Wide"});
  RunPoll();
  EXPECT_EQ(Names(), (std::vector<std::string>{"a.igs", "p.sldprt|Wide", "p.sldprt|Short",
                                               "p.sldprt|Long"}));
  EXPECT_EQ(Checks(), (std::vector<bool>{true, true, true, false}));
  EXPECT_FALSE(window_->IsTimerArmed(timers::kExpansionTimer));
}

TEST_F(BackgroundRefreshTest, WindowRefreshAbandonsABackgroundRefreshInProgress) {
  UseTarget("t", {"a.igs"});
  const std::string part = temp_.WriteFile("t/p.sldprt", "x");
  window_->SetChecked(ids::kSolidWorksPart, true);
  window_->SetChecked(ids::kConfiguration, true);
  bool interrupted = false;
  // While the background refresh asks for configurations, the user changes the file types.
  cad_.OnCall("UnfoldBatchService.GetConfigurationCount", [&] {
    // The window's refresh asks for configurations as well and so enters this callback again;
    // without the flag it would start itself over and over. It is set before the nested call for
    // that reason.
    if (!interrupted && Targets().Flags().BackgroundBusy()) {
      interrupted = true;
      temp_.WriteFile("t/late.igs", "x");
      EXPECT_TRUE(Targets().RefreshFromWindow());
    }
  });

  RunPoll();
  EXPECT_TRUE(interrupted);
  // The window's refresh stands; the older background collection was not used.
  EXPECT_EQ(Names(), (std::vector<std::string>{"a.igs", "late.igs", "p.sldprt"}));
  EXPECT_FALSE(Targets().Flags().BackgroundBusy());
  EXPECT_TRUE(window_->IsTimerArmed(timers::kPollTimer));
}

TEST_F(BackgroundRefreshTest, BackgroundRefreshGivesWayToARunningWindowRefresh) {
  UseTarget("t", {"a.igs"});
  Targets().Flags().SetWindowRefresh(true);
  // Giving way counts as success: the call returns true although the list is left untouched.
  EXPECT_TRUE(Targets().RefreshTargetList(true));
  EXPECT_TRUE(Names().empty());
  Targets().Flags().SetWindowRefresh(false);
  EXPECT_TRUE(Targets().RefreshTargetList(true));
  EXPECT_EQ(Names(), (std::vector<std::string>{"a.igs"}));
}

TEST_F(BackgroundRefreshTest, AfterStopNoBackgroundRefreshStarts) {
  UseTarget("t", {"a.igs"});
  Targets().Stop();
  // RunPoll arms the timer itself, so the timer does come due after Stop; it must then neither
  // start a worker nor arm itself again.
  RunPoll();
  EXPECT_EQ(runner_->Starts(), 0);
  EXPECT_FALSE(window_->IsTimerArmed(timers::kPollTimer));
}

}  // namespace
