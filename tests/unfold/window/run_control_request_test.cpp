/*
 * Starts runs for files that are handed to the window instead of being checked in its list: as
 * start arguments, by a drop, or through the engine call the add-in makes. The settings come from
 * a Parameter.ini in the files' own folder, so that file has to be on disk before the hand-over.
 * What reached the CAD is read back from the batch service's journal, and the request mode flag
 * and the armed timers show whether the window will go on working on the handed files or on its
 * checked rows.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "shared/cad/variant.h"
#include "tests/unfold/window/run_control_fixture.h"

namespace {

namespace ids = marlevo_ids;

using RequestModeTest = RunControlFixture;

bool HasLine(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST_F(RequestModeTest, StartedWithFilesRunsThemOnceInTheirOwnFoldersSettingsThenCloses) {
  temp_.WriteFile("c/Parameter.ini", "[Setting]\nIGES=1\n");
  const std::string igs = temp_.WriteFile("c/a.igs", "data");
  const std::string step = temp_.WriteFile("c/b.stp", "data");

  Open({igs, step});
  // Opening with files arms timer 1, and the message loop then lets it fire. It has to be disarmed
  // after the run, or the same files would run a second time.
  EXPECT_TRUE(dlg_->IsTimerArmed(1));
  ASSERT_TRUE(loop_.RunUntilIdle());

  // b.stp was given as well, but its folder switches on IGES alone, so a single batch with a.igs
  // comes out. The "|" opens a batch, and the second text of an entry is the configuration name,
  // empty here.
  EXPECT_EQ(HandedFiles(), (std::vector<std::string>{"|", "([\"<tmp>/c/a.igs\", \"\"])"}));
  // The window shows the settings of the last file's folder.
  EXPECT_TRUE(dlg_->IsChecked(ids::kIges));
  EXPECT_EQ(program_.end_program_calls, 1);
  EXPECT_FALSE(dlg_->IsTimerArmed(1));
  EXPECT_TRUE(file_system_.Exists(temp_.PathOf("settings/Tessaro.ini")));
  const std::vector<std::string> lines = cad_.Lines("UnfoldBatchService");
  EXPECT_TRUE(HasLine(lines, "UnfoldBatchService.SetStartedWithArguments(TRUE)"));
  EXPECT_TRUE(dlg_->RequestMode());
}

// A run of files given at start-up writes settings only into the files' own folder: not into
// the folder the window opened on, which nobody pointed at.
TEST_F(RequestModeTest, FilesOfAFolderWithoutTargetPathWriteNoOtherFolder) {
  const std::string own = temp_.WriteFile("c/Parameter.ini", "[Setting]\nIGES=1\n");
  const std::string igs = temp_.WriteFile("c/a.igs", "data");
  const std::string product_file = temp_.PathOf("product/Parameter.ini");
  // The state before the run is kept and compared, so the test holds whether or not a file was
  // already there.
  const bool product_file_before = file_system_.Exists(product_file);

  Open({igs});
  ASSERT_TRUE(loop_.RunUntilIdle());

  EXPECT_EQ(program_.end_program_calls, 1);
  EXPECT_EQ(HandedFiles(), (std::vector<std::string>{"|", "([\"<tmp>/c/a.igs\", \"\"])"}));
  EXPECT_EQ(file_system_.Exists(product_file), product_file_before);
  // The default "err" makes a lost key visible, since it can't be mistaken for the stored 1.
  EXPECT_EQ(profile_.GetString(own, "Setting", "IGES", "err", 260), "1");
}

TEST_F(RequestModeTest, WithoutArgumentsNoRunIsArmed) {
  Open();

  EXPECT_FALSE(dlg_->RequestMode());
  EXPECT_FALSE(dlg_->IsTimerArmed(1));
  EXPECT_TRUE(HasLine(cad_.Lines("UnfoldBatchService"),
                      "UnfoldBatchService.SetStartedWithArguments(FALSE)"));
}

TEST_F(RequestModeTest, DroppedFilesRunAtOnceAndEveryLaterPeriodicRunTakesThemAgain) {
  Open();
  const std::string folder = TargetWith({"row.igs"});
  // The checked row gives the periodic run something else to take, so the test can tell that the
  // dropped file is preferred to it.
  CheckRows(folder, {"row.igs"});
  temp_.WriteFile("d/Parameter.ini", "[Setting]\nIGES=1\n");
  const std::string dropped = temp_.WriteFile("d/x.igs", "data");
  dlg_->SetText(ids::kTime, "1");
  ASSERT_TRUE(dlg_->Click(ids::kStartTimer));

  ASSERT_TRUE(dlg_->DropFiles({dropped}));
  EXPECT_EQ(HandedFiles(), (std::vector<std::string>{"|", "([\"<tmp>/d/x.igs\", \"\"])"}));
  EXPECT_EQ(dlg_->RequestedFiles(), std::vector<std::string>{dropped});

  // Without clearing, the batch of the drop would still be in the journal and hide whether the
  // timed run, due after one minute, took place.
  cad_.ClearJournal();
  loop_.RunFor(60'000);
  EXPECT_EQ(HandedFiles(), (std::vector<std::string>{"|", "([\"<tmp>/d/x.igs\", \"\"])"}));
}

TEST_F(RequestModeTest, FilesHandedOverByTheAddInRunAtOnce) {
  Open();
  TargetWith({});
  temp_.WriteFile("e/Parameter.ini", "[Setting]\nIGES=1\n");
  const std::string file = temp_.WriteFile("e/y.igs", "data");

  dlg_->Engine().RunRequestedFiles(
      cad::Variant::FromArray({cad::Variant::FromText(cad::BStr(file))}));

  EXPECT_EQ(HandedFiles(), (std::vector<std::string>{"|", "([\"<tmp>/e/y.igs\", \"\"])"}));
  EXPECT_TRUE(dlg_->RequestMode());
  EXPECT_TRUE(cad_.AddIn().started_with_arguments);
}

TEST_F(RequestModeTest, AHandOverWithoutFileNamesLeavesTheModeAndTheTimedRunsAsTheyWere) {
  Open();
  const std::string folder = TargetWith({"row.igs"});
  CheckRows(folder, {"row.igs"});
  dlg_->SetText(ids::kTime, "1");
  ASSERT_TRUE(dlg_->Click(ids::kStartTimer));
  cad_.ClearJournal();

  // The add-in's event with no texts in its list, and a drop of nothing.
  dlg_->Engine().RunRequestedFiles(cad::Variant::FromArray({}));
  // A list that isn't empty still counts as one without file names when it holds only a number.
  dlg_->Engine().RunRequestedFiles(cad::Variant::FromArray({cad::Variant::FromInt32(7)}));
  dlg_->DropFiles({});
  EXPECT_TRUE(HandedFiles().empty());
  EXPECT_FALSE(dlg_->RequestMode());
  EXPECT_FALSE(cad_.AddIn().started_with_arguments);

  // The checked row runs as usual. Had the request mode been switched on by one of the empty
  // hand-overs, the timed run would no longer take it.
  loop_.RunFor(60'000);
  EXPECT_EQ(HandedFiles(), (std::vector<std::string>{"|", "([\"<tmp>/t/row.igs\", \"\"])"}));
}

}  // namespace
