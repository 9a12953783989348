/*
 * Checks the periodic runs that the Start Timer button switches on and off. The click reads the
 * minutes, saves the settings, and arms timer 0 for the runs and timer 2 for the refresh poll; the
 * first run comes only after a full interval. The tests move the loop on by milliseconds, so a run
 * can be placed to the exact tick.
 */
#include <string>
#include <vector>

#include "tests/unfold/window/run_control_fixture.h"

namespace {

namespace ids = marlevo_ids;

using RepeatTimerTest = RunControlFixture;

TEST_F(RepeatTimerTest, StartTimerSavesTheSettingsAndRunsEveryIntervalOfMinutes) {
  Open();
  const std::string folder = TargetWith({"a.igs"});
  CheckRows(folder, {"a.igs"});
  dlg_->SetText(ids::kTime, "2");

  ASSERT_TRUE(dlg_->Click(ids::kStartTimer));

  EXPECT_TRUE(file_system_.Exists(folder + "/Parameter.ini"));
  EXPECT_TRUE(dlg_->TimerStarted());
  EXPECT_FALSE(dlg_->IsItemEnabled(ids::kRunNow));
  // Stops one millisecond short of two minutes, at 119'999, so the next step of 1 shows the run
  // falling due exactly at 120'000.
  loop_.RunFor(2 * 60'000 - 1);
  EXPECT_EQ(BatchCount(), 0);
  loop_.RunFor(1);
  EXPECT_EQ(BatchCount(), 1);
  EXPECT_EQ(list_.Count("RefreshTargetList background"), 1);
  loop_.RunFor(2 * 60'000);
  EXPECT_EQ(BatchCount(), 2);
  // The poll of the background refresh runs beside it.
  EXPECT_GE(list_.Count("HandleRefreshTimer 2"), 1);
}

TEST_F(RepeatTimerTest, StartTimerUpStopsTheTimersAndEnablesRunNow) {
  Open();
  const std::string folder = TargetWith({"a.igs"});
  CheckRows(folder, {"a.igs"});
  dlg_->SetText(ids::kTime, "1");
  ASSERT_TRUE(dlg_->Click(ids::kStartTimer));

  ASSERT_TRUE(dlg_->Click(ids::kStartTimer));
  loop_.RunFor(10 * 60'000);

  EXPECT_EQ(BatchCount(), 0);
  EXPECT_FALSE(dlg_->IsTimerArmed(0));
  EXPECT_FALSE(dlg_->IsTimerArmed(2));
  EXPECT_TRUE(dlg_->IsItemEnabled(ids::kRunNow));
}

TEST_F(RepeatTimerTest, MinutesThatAreNoPositiveWholeNumberAreRefused) {
  // 71583 minutes are 4'294'980'000 milliseconds, just over what 32 bits hold (4'294'967'295),
  // while 71582 would still fit. 5x shows that digits at the front are not enough.
  const char* texts[] = {"0", "abc", "-5", "5x", "71583"};
  int index = 0;
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    message_boxes_.Clear();
    Open();
    TargetWith({}, "m" + std::to_string(++index));
    dlg_->SetText(ids::kTime, text);

    ASSERT_TRUE(dlg_->Click(ids::kStartTimer));

    EXPECT_EQ(message_boxes_.Texts(),
              std::vector<std::string>{
                  "The time to repeat processing is not correctly set. (Positive integer value)"});
    EXPECT_FALSE(dlg_->IsChecked(ids::kStartTimer));
    EXPECT_FALSE(dlg_->IsTimerArmed(0));
    EXPECT_TRUE(dlg_->IsItemEnabled(ids::kRunNow));
  }
}

TEST_F(RepeatTimerTest, OnePointFiveMinutesGiveAOneMinuteInterval) {
  Open();
  const std::string folder = TargetWith({"a.igs"});
  CheckRows(folder, {"a.igs"});
  // The fraction is cut off, not rounded: 1.5 gives 1.
  dlg_->SetText(ids::kTime, "1.5");

  ASSERT_TRUE(dlg_->Click(ids::kStartTimer));
  loop_.RunFor(60'000);

  EXPECT_EQ(dlg_->RepeatMinutes(), 1);
  EXPECT_EQ(BatchCount(), 1);
}

TEST_F(RepeatTimerTest, AMissingTargetFolderReleasesTheButton) {
  Open();
  dlg_->AddToFolderHistory(temp_.PathOf("missing"));

  ASSERT_TRUE(dlg_->Click(ids::kStartTimer));

  EXPECT_EQ(message_boxes_.Texts(), std::vector<std::string>{"The target folder doesn't exist."});
  EXPECT_FALSE(dlg_->IsChecked(ids::kStartTimer));
  EXPECT_FALSE(dlg_->IsTimerArmed(0));
}

TEST_F(RepeatTimerTest, MinutesEditedWhileTheTimerRunsTakeEffectFromTheNextInterval) {
  Open();
  const std::string folder = TargetWith({"a.igs"});
  CheckRows(folder, {"a.igs"});
  dlg_->SetText(ids::kTime, "1");
  ASSERT_TRUE(dlg_->Click(ids::kStartTimer));
  // The minute already running is neither shortened nor stretched; the 3 counts from the run at
  // its end, so the second run is due at minute 4.
  ASSERT_TRUE(dlg_->TypeText(ids::kTime, "3"));
  ASSERT_TRUE(dlg_->KillFocus(ids::kTime));

  loop_.RunFor(60'000);
  EXPECT_EQ(BatchCount(), 1);
  loop_.RunFor(3 * 60'000 - 1);
  EXPECT_EQ(BatchCount(), 1);
  loop_.RunFor(1);
  EXPECT_EQ(BatchCount(), 2);

  // Minutes that give no interval keep the last one instead of running back to back.
  ASSERT_TRUE(dlg_->TypeText(ids::kTime, "0"));
  ASSERT_TRUE(dlg_->KillFocus(ids::kTime));
  loop_.RunFor(3 * 60'000);
  EXPECT_EQ(BatchCount(), 3);
  // The first of these intervals was armed before the 0 was typed; only the second shows which
  // length was used afterwards.
  loop_.RunFor(3 * 60'000);
  EXPECT_EQ(BatchCount(), 4);
}

}  // namespace
