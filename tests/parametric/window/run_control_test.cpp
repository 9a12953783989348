// "Run now", "Start Timer" and its refusals, the interval's up-down control, closing, and the
// buttons that open the window's dialogs and help (Add-Ins, Help, About).

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "tests/parametric/window/run_control_fixture.h"

namespace {

namespace ids = formiva_ids;
namespace timers = formiva_timers;

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr const char* kFolderMissing = "A folder does not exist.";

class RunControlTest : public RunControlFixture {};

TEST_F(RunControlTest, RunNowSavesTheSettingsThenRunsAndShowsTheResults) {
  WriteSettings("job", "[Setting]\nSubFolder=0\n");
  // An empty workbook, so that the add-in's text for it differs from its general text.
  temp_.WriteFile("job/a.xls", "");
  const auto window = OpenWindow();
  ASSERT_TRUE(window->Click(ids::kLargeAssemblyMode));
  ASSERT_TRUE(window->SetRowCheck(ids::kWorkbookList, 0, true));
  std::string settings_at_run;
  cad_.OnCall("ParametricService.Execute",
              [&] { settings_at_run = SettingsOf(job_).value_or(std::string()); });
  cad_.ClearJournal();

  ASSERT_TRUE(window->Click(ids::kRunNow));
  EXPECT_THAT(settings_at_run, HasSubstr("LargeAssemblyMode=1"));
  EXPECT_THAT(settings_at_run, HasSubstr("TargetPath=" + job_));
  const std::vector<std::string> lines = cad_.Lines("ParametricService");
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "ParametricService.SetFormivaBusy(TRUE)");
  EXPECT_THAT(lines, Contains("ParametricService.SetLargeAssemblyMode(TRUE)"));
  EXPECT_THAT(lines, Contains("ParametricService.AddWorkbook(\"" + job_ + "/a.xls\")"));
  EXPECT_EQ(lines.back(), "ParametricService.SetFormivaBusy(FALSE)");
  // Rebuilt without the user's checks, with the result texts.
  EXPECT_THAT(Column(*window, 1),
              ElementsAre("The workbook is empty", "1 workbook(s): 0 OK, 1 failed."));
  EXPECT_THAT(Checks(*window), ElementsAre("a.xls-", "b.xlsx-"));
  EXPECT_TRUE(message_boxes_.Boxes().empty());
}

TEST_F(RunControlTest, RunNowWaitsTenSecondsForAMissingTargetFolderThenRefuses) {
  const auto window = OpenWindow();
  // Away from the target box first, whose leaving would check the folder itself.
  ASSERT_TRUE(window->SetFocus(ids::kRunNow));
  for (const char* name : {"a.xls", "b.xlsx", "ParametricParameter.ini"}) {
    ASSERT_TRUE(file_system_.DeleteFile(job_ + "/" + name));
  }
  ASSERT_EQ(std::remove(job_.c_str()), 0);
  const std::uint64_t before = clock_.Ticks();
  ASSERT_TRUE(window->Click(ids::kRunNow));
  EXPECT_EQ(clock_.Ticks() - before, 10'000u);
  EXPECT_THAT(message_boxes_.Texts(), ElementsAre(kFolderMissing));
  EXPECT_EQ(message_boxes_.Boxes()[0].caption, "Korvane");
  EXPECT_EQ(Executions(), 0);
  EXPECT_FALSE(SettingsOf(job_).has_value());
}

TEST_F(RunControlTest, RunNowRefusesAFixedModelOrSaveFolderThatDoesNotExist) {
  for (const char* settings : {"[Setting]\nModelFolder=1\nModelFolderName=/no/such/models\n",
                               "[Setting]\nSaveFolder=1\nSaveFolderName=/no/such/saves\n"}) {
    SCOPED_TRACE(settings);
    WriteSettings("job", settings);
    message_boxes_.Clear();
    const auto window = OpenWindow();
    const std::uint64_t before = clock_.Ticks();
    ASSERT_TRUE(window->Click(ids::kRunNow));
    EXPECT_EQ(clock_.Ticks(), before);
    EXPECT_THAT(message_boxes_.Texts(), ElementsAre(kFolderMissing));
    EXPECT_EQ(Executions(), 0);
  }
}

class RefusedIntervalTest : public RunControlFixture,
                            public ::testing::WithParamInterface<const char*> {};

TEST_P(RefusedIntervalTest, StartTimerShowsMessage303AndStaysOff) {
  const auto window = OpenWindow();
  ASSERT_TRUE(window->TypeText(ids::kInterval, GetParam()));
  ASSERT_TRUE(window->Click(ids::kStartTimer));
  EXPECT_THAT(message_boxes_.Texts(),
              ElementsAre("The time to repeat processing is not correctly set. (Positive "
                          "integer value)"));
  EXPECT_FALSE(window->IsChecked(ids::kStartTimer));
  EXPECT_FALSE(window->IsTimerArmed(timers::kRunTimer));
  EXPECT_FALSE(window->IsTimerArmed(timers::kRefreshTimer));
  EXPECT_TRUE(window->IsItemEnabled(ids::kRunNow));
}

INSTANTIATE_TEST_SUITE_P(Texts, RefusedIntervalTest,
                         ::testing::Values("0", "-5", "+5", "abc", "3 0", ""));

TEST_F(RunControlTest, AFractionalIntervalIsTakenAsWholeMinutes) {
  const auto window = OpenWindow();
  ASSERT_TRUE(window->TypeText(ids::kInterval, "1.5"));
  ASSERT_TRUE(window->Click(ids::kStartTimer));
  EXPECT_TRUE(message_boxes_.Boxes().empty());
  EXPECT_EQ(window->IntervalMinutes(), 1);
  loop_.RunFor(60'000);
  EXPECT_EQ(Executions(), 1);
}

TEST_F(RunControlTest, StartTimerRefusesAMissingFixedFolder) {
  WriteSettings("job", "[Setting]\nSaveFolder=1\nSaveFolderName=/no/such/saves\n");
  const auto window = OpenWindow();
  ASSERT_TRUE(window->Click(ids::kStartTimer));
  EXPECT_THAT(message_boxes_.Texts(), ElementsAre(kFolderMissing));
  EXPECT_FALSE(window->IsChecked(ids::kStartTimer));
  EXPECT_FALSE(window->IsTimerArmed(timers::kRunTimer));
}

struct StepCase {
  const char* text;
  int delta;
  const char* stepped;
};

// Readable names for the test list.
void PrintTo(const StepCase& c, std::ostream* out) {
  *out << '"' << c.text << "\" by " << c.delta;
}

class IntervalStepTest : public RunControlFixture,
                         public ::testing::WithParamInterface<StepCase> {};

TEST_P(IntervalStepTest, AddsTheStepToTheLeadingNumberWithinZeroTo999) {
  const auto window = OpenWindow();
  ASSERT_TRUE(window->TypeText(ids::kInterval, GetParam().text));
  ASSERT_TRUE(window->StepUpDown(ids::kIntervalSpin, GetParam().delta));
  EXPECT_EQ(window->ItemText(ids::kInterval), GetParam().stepped);
}

INSTANTIATE_TEST_SUITE_P(Steps, IntervalStepTest,
                         ::testing::Values(StepCase{"30", 1, "31"}, StepCase{"30", -1, "29"},
                                           StepCase{"999", 1, "999"}, StepCase{"0", -1, "0"},
                                           StepCase{"abc", 1, "1"}, StepCase{"12x", -1, "11"},
                                           StepCase{"5000", -1, "999"}));

class CloseTest : public RunControlFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(CloseTest, SavesTheSettingsStoresTheHistoryAndEndsTheProgram) {
  const std::string other = WriteWorkbooks("other", {});
  const auto window = OpenWindow();
  window->ChooseTargetFolder(other);
  window->ChooseTargetFolder(job_);
  ASSERT_TRUE(window->Click(ids::kLargeAssemblyMode));
  cad_.ClearJournal();

  if (GetParam()) {
    ASSERT_TRUE(window->Click(ids::kClose));
  } else {
    ASSERT_TRUE(window->SystemCommand(framework::kSysCommandClose));
  }
  EXPECT_THAT(SettingsOf(job_).value_or(std::string()), HasSubstr("LargeAssemblyMode=1"));
  const std::vector<std::string> lines = cad_.Lines("ParametricService");
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[0], "ParametricService.SetFolderHistory(0, \"" + job_ + "\")");
  EXPECT_EQ(lines[1], "ParametricService.SetFolderHistory(1, \"" + other + "\")");
  EXPECT_EQ(lines[9], "ParametricService.SetFolderHistory(9, \"\")");
  EXPECT_THAT(log_, ElementsAre("InitializeHelp", "UninitializeHelp", "EndProgram"));
  EXPECT_FALSE(window->Engine().Message304Allowed());
}

INSTANTIATE_TEST_SUITE_P(Ways, CloseTest, ::testing::Bool());

TEST_F(RunControlTest, ClosingWithoutTheAddInStoresNothingAndShowsNothing) {
  const auto window = OpenWindow();
  cad_.Vanish();
  ASSERT_TRUE(window->Click(ids::kClose));
  EXPECT_TRUE(message_boxes_.Boxes().empty());
  EXPECT_THAT(SettingsOf(job_).value_or(std::string()), HasSubstr("TargetPath=" + job_));
  EXPECT_GE(end_program_calls_, 1);
}

TEST_F(RunControlTest, AddInsNeedsTheMacroFolder) {
  const auto window = OpenWindow();
  ASSERT_TRUE(window->Click(ids::kAddIns));
  EXPECT_THAT(message_boxes_.Texts(), ElementsAre(kFolderMissing));
  EXPECT_THAT(log_, ElementsAre("InitializeHelp"));

  temp_.MakeFolder("product/UserMacros");
  message_boxes_.Clear();
  ASSERT_TRUE(window->Click(ids::kAddIns));
  EXPECT_TRUE(message_boxes_.Boxes().empty());
  EXPECT_THAT(log_, ElementsAre("InitializeHelp", "Modal AddIn"));
}

TEST_F(RunControlTest, ConfirmedMacroGroupsAreStoredAsTheirTexts) {
  const auto window = OpenWindow();
  CMacroGroup batch(1);
  batch.Append(CMacroDisp("B", "/m/B.swp", false));
  batch.Append(CMacroDisp("A", "/m/A.swp", true));
  window->AcceptMacroGroups({CMacroGroup(0), batch, CMacroGroup(2), CMacroGroup(3)});
  EXPECT_EQ(window->MacroTexts().order[1], "B,A");
  EXPECT_EQ(window->MacroTexts().on_off[1], "A");
  const std::string stored =
      file_system_.ReadWholeFile(temp_.PathOf("settings/Formiva.ini")).value_or(std::string());
  EXPECT_THAT(stored, HasSubstr("[Batch]"));
  EXPECT_THAT(stored, HasSubstr("AddInMacroOrder=B,A"));
  EXPECT_THAT(stored, HasSubstr("AddInMacroOnOff=A"));
}

TEST_F(RunControlTest, HelpAndTheAboutEntryOpenTheHelpTopicAndTheAboutBox) {
  const std::string help_file = temp_.WriteFile("product/help/Korvane.chm", "help");
  const auto window = OpenWindow();
  ASSERT_THAT(window->SystemMenuItems(), ElementsAre(std::pair<int, std::string>{
                                             CFormivaDlg::kAboutCommand, "About  Formiva..."}));
  ASSERT_TRUE(window->Click(ids::kHelp));
  ASSERT_TRUE(window->SystemCommand(CFormivaDlg::kAboutCommand));
  EXPECT_THAT(log_, ElementsAre("InitializeHelp", "ShowHelp " + help_file + " 15200",
                                "Modal About Formiva"));
  EXPECT_EQ(modal_.LastOwner(), window.get());
  // Other system commands keep their own handling.
  ASSERT_TRUE(window->SystemCommand(framework::kSysCommandMinimize));
  EXPECT_TRUE(window->IsMinimized());
  EXPECT_EQ(end_program_calls_, 0);
}

}  // namespace
