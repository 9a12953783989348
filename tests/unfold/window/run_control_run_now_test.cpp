/*
 * Clicks the run button and checks three things: the batches that reach the CAD, the messages
 * shown and the state the window is left in. A target folder is made and rows are checked in it
 * before the click, and options written to its Parameter.ini in between still count, because the
 * run reads that file again. In the handed files a "|" opens a batch and the entries after it
 * belong to that batch. Tests that loop over cases clear the CAD journal and open the window anew
 * for each case, with a folder of its own, so that no case sees the calls or saved settings of the
 * one before.
 */
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "tests/unfold/window/run_control_fixture.h"

namespace {

namespace ids = marlevo_ids;

using RunNowTest = RunControlFixture;

TEST_F(RunNowTest, SavesTheSettingsReadsTheOptionsAgainThenRunsTheCheckedRowsThatExist) {
  Open();
  const std::string folder = TargetWith({"a.igs", "b.igs"});
  // The options of the file hold after the save: one file per engine call.
  temp_.WriteFile("t/Parameter.ini", "[Options]\nBatchFileCountLimit=1\n");
  // gone.igs is checked but was never written to disk. The run passes over it without a message,
  // and it takes up no batch of its own.
  CheckRows(folder, {"a.igs", "gone.igs", "b.igs"});
  dlg_->SetChecked(ids::kIges, true);

  ASSERT_TRUE(dlg_->Click(ids::kRunNow));

  EXPECT_EQ(profile_.GetInt(folder + "/Parameter.ini", "Setting", "IGES", -2), 1);
  // With a limit of 1 the two files that exist give two batches, hence a "|" before each entry.
  EXPECT_EQ(HandedFiles(), (std::vector<std::string>{"|", "([\"<tmp>/t/a.igs\", \"\"])", "|",
                                                     "([\"<tmp>/t/b.igs\", \"\"])"}));
  EXPECT_TRUE(message_boxes_.Boxes().empty());
  EXPECT_TRUE(dlg_->IsVisible());
  EXPECT_FALSE(dlg_->IsMinimized());
  EXPECT_TRUE(dlg_->IsItemEnabled(ids::kRunNow));
  EXPECT_TRUE(dlg_->IsItemEnabled(ids::kStartTimer));
  // The list is told that a run is active before the rows are sorted, and told of its end
  // afterwards, so the two notices must stay a pair.
  EXPECT_EQ(list_.calls, (std::vector<std::string>{"RunNowActive on", "SortTargetListByDate",
                                                   "RunNowActive off"}));
}

TEST_F(RunNowTest, AFailedHandOffShowsMessage119AndTheWindowComesBack) {
  Open();
  const std::string folder = TargetWith({"a.igs"});
  CheckRows(folder, {"a.igs"});
  // The add-in refuses the entry.
  cad_.FailAlways("UnfoldBatchService.CommitEntry");

  ASSERT_TRUE(dlg_->Click(ids::kRunNow));

  EXPECT_EQ(message_boxes_.Texts(), std::vector<std::string>{"It failed in the Batch process."});
  EXPECT_EQ(message_boxes_.Boxes().front().caption, "Tessaro");
  EXPECT_EQ(message_boxes_.Boxes().front().flags, 16u);
  EXPECT_TRUE(dlg_->IsVisible());
  // The CAD is still there after a refused entry, so the program goes on and the user can try
  // again.
  EXPECT_EQ(program_.end_program_calls, 0);
}

// A refusal of the add-in ends only the run; a CAD gone in the middle of it ends the program too.
TEST_F(RunNowTest, ACadGoneMidRunShowsMessage119Then164AndEndsTheProgram) {
  Open();
  const std::string folder = TargetWith({"a.igs", "b.igs"});
  CheckRows(folder, {"a.igs", "b.igs"});
  // The CAD disappears during the hand-over itself, after the checks made before a run have
  // passed, so the failed batch is reported first and the lost CAD second.
  cad_.VanishOnCall("UnfoldBatchService.CommitEntry", 1);

  ASSERT_TRUE(dlg_->Click(ids::kRunNow));

  EXPECT_EQ(message_boxes_.Texts(),
            (std::vector<std::string>{"It failed in the Batch process.",
                                      "Please reboot Tessaro.Because Korvane doesn't run."}));
  EXPECT_EQ(program_.end_program_calls, 1);
}

TEST_F(RunNowTest, InBackgroundModeTheWindowComesBackMinimised) {
  Open();
  const std::string folder = TargetWith({"a.igs"});
  CheckRows(folder, {"a.igs"});
  // This box alone makes the difference: without it the window comes back at its normal size after
  // a run.
  dlg_->SetChecked(ids::kProcessBackground, true);

  ASSERT_TRUE(dlg_->Click(ids::kRunNow));

  EXPECT_EQ(BatchCount(), 1);
  EXPECT_TRUE(dlg_->IsVisible());
  EXPECT_TRUE(dlg_->IsMinimized());
}

// Each case breaks one precondition of a window that could otherwise run, and expects exactly one
// message and no batch. The cases share one temp folder, so the one that deletes the material
// table stands last, where it can't spoil another.
TEST_F(RunNowTest, EachFailedCheckStopsTheRunWithItsMessage) {
  const struct {
    const char* name;
    std::function<void()> arrange;
    const char* message;
  } cases[] = {
      {"target folder missing", [this] { dlg_->AddToFolderHistory(temp_.PathOf("missing")); },
       "The target folder doesn't exist."},
      {"fixed save folder missing",
       [this] {
         dlg_->SetChecked(ids::kSaveFolder, true);
         dlg_->SetText(ids::kSaveFolderName, temp_.PathOf("nowhere"));
       },
       "The folder to preserve it doesn't exist."},
      {"fixed material name unknown to the add-in",
       [this] {
         dlg_->SetChecked(ids::kSetMaterial, true);
         dlg_->SetOptionRows(OptionList::kMaterialName,
                             {{2, true}, {1, false}, {3, false}, {4, false}});
         dlg_->SetText(ids::kFixedName, "SPC");
         // The add-in knows "SUS" alone, so the fixed name "SPC" typed above is not found among
         // its materials.
         cad_.Scenario().materials = {"SUS"};
       },
       "The fix name is not set."},
      {"no material table anywhere",
       [this] { std::remove(temp_.PathOf("program/Material.txt").c_str()); },
       "There is no material table."},
  };
  int index = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cad_.ClearJournal();
    message_boxes_.Clear();
    Open();
    // A folder of its own, since leaving the folder box loads the settings saved there.
    const std::string folder = TargetWith({"a.igs"}, "t" + std::to_string(++index));
    CheckRows(folder, {"a.igs"});
    // The fault comes after the folder and rows are set up. Made earlier, the missing target
    // folder of the first case would be replaced again by the valid one.
    c.arrange();

    ASSERT_TRUE(dlg_->Click(ids::kRunNow));

    EXPECT_EQ(message_boxes_.Texts(), std::vector<std::string>{c.message});
    EXPECT_EQ(BatchCount(), 0);
    // A stopped run has to give the button back, or the user could not start again after
    // correcting the setting.
    EXPECT_TRUE(dlg_->IsItemEnabled(ids::kRunNow));
  }
}

TEST_F(RunNowTest, AMissingTargetFolderIsWaitedForTenSecondsOnTheClock) {
  Open();
  dlg_->AddToFolderHistory(temp_.PathOf("missing"));
  const std::uint64_t before = clock_.Ticks();

  ASSERT_TRUE(dlg_->Click(ids::kRunNow));

  // The click returns only when the wait is over, so the difference in ticks is the wait itself.
  // The exact value makes a shorter wait fail as well as a longer one.
  EXPECT_EQ(clock_.Ticks() - before, 9'000u);
  EXPECT_EQ(message_boxes_.Texts(), std::vector<std::string>{"The target folder doesn't exist."});
}

TEST_F(RunNowTest, WithoutCheckedRowsNothingRunsAndTheWindowStaysAsItWas) {
  Open();
  TargetWith({"a.igs"});
  // The window is minimised first because a run would bring it back. If it is still minimised
  // afterwards, the click left it alone.
  dlg_->SystemCommand(framework::kSysCommandMinimize);

  ASSERT_TRUE(dlg_->Click(ids::kRunNow));

  EXPECT_EQ(BatchCount(), 0);
  EXPECT_TRUE(message_boxes_.Boxes().empty());
  EXPECT_TRUE(dlg_->IsMinimized());
}

TEST_F(RunNowTest, NoFileImportModeRunsOneEntryWithoutAFile) {
  Open();
  TargetWith({});
  temp_.WriteFile("t/Parameter.ini", "[Options]\nNoFileImportMode=1\n");

  ASSERT_TRUE(dlg_->Click(ids::kRunNow));

  // A lone "|" is a batch that was started with no entry in it.
  EXPECT_EQ(HandedFiles(), std::vector<std::string>{"|"});
  const std::vector<std::string> lines = cad_.Lines("UnfoldBatchService");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "UnfoldBatchService.SetNoFileImport(TRUE)"),
            lines.end());
}

TEST_F(RunNowTest, ConfigurationsGoWithTheRowsOnlyWhenPartsAreOpenedPerConfiguration) {
  for (const bool per_configuration : {false, true}) {
    SCOPED_TRACE(per_configuration);
    cad_.ClearJournal();
    Open();
    // The two passes use different folders, because the settings saved by the first would
    // otherwise be loaded by the second.
    const std::string folder = TargetWith({"p.sldprt"}, per_configuration ? "on" : "off");
    // The entry is set directly so that it carries the configuration "Long", which must reach the
    // CAD in the second pass and be dropped to an empty text in the first.
    list_.entries = {{folder + "/p.sldprt", "Long"}};
    dlg_->SetChecked(ids::kSolidWorksPart, true);
    dlg_->SetChecked(ids::kConfiguration, per_configuration);

    ASSERT_TRUE(dlg_->Click(ids::kRunNow));

    EXPECT_EQ(HandedFiles(), (std::vector<std::string>{
                                 "|", per_configuration ? "([\"<tmp>/on/p.sldprt\", \"Long\"])"
                                                        : "([\"<tmp>/off/p.sldprt\", \"\"])"}));
  }
}

}  // namespace
