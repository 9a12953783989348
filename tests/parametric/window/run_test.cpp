// Runs as the add-in sees them: the exact calls of a list run and of a command-line run, from
// the CAD's journal.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "tests/parametric/window/window_fixture.h"

namespace {

namespace ids = formiva_ids;

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

class RunTest : public WindowFixture {
 protected:
  // The eight macro calls with the macro "M1" switched on for timing 1 only.
  std::vector<std::string> MacroCalls() const {
    const std::string path = temp_.PathOf("product/UserMacros/M1.swp");
    return {
        "ParametricService.SetMacroNames(0, [])",
        "ParametricService.SetMacroPaths(0, [])",
        "ParametricService.SetMacroNames(1, [\"M1\"])",
        "ParametricService.SetMacroPaths(1, [\"" + path + "\"])",
        "ParametricService.SetMacroNames(2, [])",
        "ParametricService.SetMacroPaths(2, [])",
        "ParametricService.SetMacroNames(3, [])",
        "ParametricService.SetMacroPaths(3, [])",
    };
  }

  void SetUp() override {
    temp_.WriteFile("product/UserMacros/M1.swp", "macro");
    temp_.WriteFile("product/UserMacros/M2.swp", "macro");
    temp_.WriteFile("settings/Formiva.ini", "[Batch]\nAddInMacroOnOff=m1\n");
  }

  static void Append(std::vector<std::string>& lines, const std::vector<std::string>& more) {
    lines.insert(lines.end(), more.begin(), more.end());
  }
};

TEST_F(RunTest, AListRunPassesTheCheckedRowsWithTheCheckedOptions) {
  const std::string job = WriteWorkbooks("job", {"a.xls", "b.xlsx", "c.xlsm"});
  WriteSettings("job",
                "[Setting]\nModelFolder=1\nModelFolderName=/models\nLargeAssemblyMode=1\n"
                "DeleteExcelFiles=1\nErrExcelRemain=0\n");
  cad_.Memory().parametric.target_folder = job;
  const auto window = NewWindow();
  window->SetRowCheck(ids::kWorkbookList, 0, true);
  window->SetRowCheck(ids::kWorkbookList, 1, true);
  window->TakeValuesFromControls();
  bool visible_during_run = true;
  cad_.OnCall("ParametricService.Execute", [&] { visible_during_run = window->IsVisible(); });
  cad_.ClearJournal();

  ASSERT_TRUE(window->Engine().RunList());
  EXPECT_FALSE(visible_during_run);
  std::vector<std::string> expected = {
      "ParametricService.SetFormivaBusy(TRUE)",
      "ParametricService.SetOperatorRun(TRUE)",
      "ParametricService.SetTargetFolder(\"" + job + "\")",
      "ParametricService.SetFixModelFolder(TRUE)",
      "ParametricService.SetModelFolder(\"/models\")",
      "ParametricService.SetLargeAssemblyMode(TRUE)",
      "ParametricService.SetDeleteExcelFiles(TRUE)",
      "ParametricService.AddWorkbook(\"" + job + "/a.xls\")",
      "ParametricService.AddWorkbook(\"" + job + "/b.xlsx\")",
  };
  Append(expected, MacroCalls());
  Append(expected, {
                       "ParametricService.Execute()",
                       "ParametricService.GetResultText(null)",
                       "ParametricService.GetResultText(\"" + job + "/a.xls\")",
                       "ParametricService.GetResultText(\"" + job + "/b.xlsx\")",
                       "ParametricService.SetFormivaBusy(FALSE)",
                   });
  EXPECT_THAT(cad_.Lines("ParametricService"), ElementsAreArray(expected));
  EXPECT_THAT(cad_.Lines("CadFrame"), ElementsAre("CadFrame.GetWindowHandle()"));
  EXPECT_THAT(other_windows_.Actions(),
              ElementsAre("SetTopMost 4097 on", "SetTopMost 4097 off", "SetTopMost 4097 off"));
  EXPECT_TRUE(window->IsVisible());
  EXPECT_FALSE(window->IsMinimized());
  EXPECT_EQ(window->TimesSentToBottom(), 0);

  // The add-in built both and deleted their workbooks as told; the results show once the list
  // is rebuilt, the add-in's general text for the workbook it was not given.
  for (const char* name : {"a", "b"}) {
    EXPECT_TRUE(file_system_.Exists(job + "/" + name + ".SLDASM")) << name;
  }
  EXPECT_FALSE(file_system_.Exists(job + "/a.xls"));
  EXPECT_FALSE(file_system_.Exists(job + "/b.xlsx"));
  window->RefreshWorkbookList(false);
  EXPECT_THAT(Column(*window, 0), ElementsAre("c.xlsm"));
  EXPECT_THAT(Column(*window, 1), ElementsAre("2 workbook(s): 2 OK, 0 failed."));
}

TEST_F(RunTest, ABackgroundRunWithNoRowCheckedStillExecutesAndEndsMinimised) {
  const std::string job = WriteWorkbooks("job", {"a.xls"});
  WriteSettings("job", "[Setting]\nProcessBackground=1\nErrExcelRemain=1\n");
  cad_.Memory().parametric.target_folder = job;
  const auto window = NewWindow();
  window->Click(ids::kAllOff);
  cad_.ClearJournal();

  ASSERT_TRUE(window->Engine().RunList());
  std::vector<std::string> expected = {
      "ParametricService.SetFormivaBusy(TRUE)",
      "ParametricService.SetBackground(TRUE)",
      "ParametricService.SetOperatorRun(TRUE)",
      "ParametricService.SetTargetFolder(\"" + job + "\")",
  };
  Append(expected, MacroCalls());
  Append(expected, {
                       "ParametricService.Execute()",
                       "ParametricService.GetResultText(null)",
                       "ParametricService.SetFormivaBusy(FALSE)",
                   });
  EXPECT_THAT(cad_.Lines("ParametricService"), ElementsAreArray(expected));
  EXPECT_THAT(other_windows_.Actions(), ElementsAre("SetTopMost 4097 on", "SetTopMost 4097 off",
                                                    "SendToBottom 4097", "SetTopMost 4097 off"));
  EXPECT_EQ(window->TimesSentToBottom(), 1);
  EXPECT_TRUE(window->IsMinimized());
}

TEST_F(RunTest, WithoutACadWindowTheRunEndsAtOnceAndTheWindowComesBack) {
  cad_.Scenario().has_frame = false;
  const auto window = NewWindow();
  cad_.ClearJournal();
  EXPECT_FALSE(window->Engine().RunList());
  EXPECT_THAT(cad_.Lines("ParametricService"),
              ElementsAre("ParametricService.SetFormivaBusy(TRUE)",
                          "ParametricService.SetFormivaBusy(FALSE)"));
  EXPECT_TRUE(window->IsVisible());
  EXPECT_TRUE(message_boxes_.Boxes().empty());
  EXPECT_EQ(end_program_calls_, 0);
}

TEST_F(RunTest, AClosedCadShowsMessage304OnceAndEndsTheProgram) {
  const auto window = NewWindow();
  cad_.Vanish();
  cad_.ClearJournal();
  EXPECT_FALSE(window->Engine().RunList());
  EXPECT_FALSE(window->Engine().RunList());
  EXPECT_TRUE(cad_.Lines("ParametricService").empty());
  EXPECT_EQ(message_boxes_.Texts(),
            std::vector<std::string>{"Please reboot Formiva.Because Korvane doesn't run."});
  EXPECT_EQ(end_program_calls_, 2);
}

TEST_F(RunTest, AnExceptionLeavingTheRunStillClearsTheBusyFlag) {
  const auto window = NewWindow();
  cad_.OnCall("ParametricService.Execute", [] { throw std::bad_alloc(); });
  cad_.ClearJournal();
  EXPECT_FALSE(window->Engine().RunList());
  EXPECT_EQ(cad_.Lines("ParametricService").back(), "ParametricService.SetFormivaBusy(FALSE)");
  EXPECT_FALSE(cad_.AddIn().formiva_busy);
  EXPECT_TRUE(window->IsVisible());
}

TEST_F(RunTest, ACommandLineRunPassesEachWorkbookWithItsOwnFoldersSettings) {
  const std::string one =
      WriteSettings("one", "[Setting]\nModelFolder=1\nModelFolderName=/m1\nLargeAssemblyMode=1\n");
  // A save folder the add-in can write the model into.
  const std::string saves = temp_.MakeFolder("s2");
  const std::string two = WriteSettings(
      "two", "[Setting]\nSaveFolder=1\nSaveFolderName=" + saves + "\nExcuteBatchUnfold=1\n");
  WriteWorkbooks("one", {"a.xls"});
  WriteWorkbooks("two", {"b.xlsx"});
  const auto window = NewWindow();
  window->Click(ids::kDeleteExcelFiles);
  window->Engine().SetCommandLineWorkbooks({one + "/a.xls", two + "/b.xlsx"});
  cad_.ClearJournal();

  ASSERT_TRUE(window->Engine().RunCommandLine());
  std::vector<std::string> expected = {
      "ParametricService.SetFormivaBusy(TRUE)",
      "ParametricService.SetOperatorRun(TRUE)",
      "ParametricService.SetTargetFolder(\"" + one + "\")",
      "ParametricService.SetFixModelFolder(TRUE)",
      "ParametricService.SetModelFolder(\"/m1\")",
      "ParametricService.SetLargeAssemblyMode(TRUE)",
      "ParametricService.AddWorkbook(\"" + one + "/a.xls\")",
  };
  Append(expected, MacroCalls());
  Append(expected, {
                       "ParametricService.CommitEntry()",
                       "ParametricService.SetTargetFolder(\"" + two + "\")",
                       "ParametricService.SetFixSaveFolder(TRUE)",
                       "ParametricService.SetSaveFolder(\"" + saves + "\")",
                       "ParametricService.SetCreateUnfoldDrawing(TRUE)",
                       "ParametricService.AddWorkbook(\"" + two + "/b.xlsx\")",
                   });
  Append(expected, MacroCalls());
  Append(expected, {
                       "ParametricService.CommitEntry()",
                       "ParametricService.Execute()",
                       "ParametricService.SetFormivaBusy(FALSE)",
                   });
  EXPECT_THAT(cad_.Lines("ParametricService"), ElementsAreArray(expected));
  EXPECT_EQ(window->CurrentTargetFolder(), two);
  EXPECT_TRUE(window->IsVisible());
  EXPECT_FALSE(window->IsMinimized());
}

TEST_F(RunTest, ACommandLineWorkbookInAFolderWithoutSettingsTakesTheProductFolders) {
  WriteSettings("product", "[Setting]\nLargeAssemblyMode=1\n");
  const std::string bare = WriteWorkbooks("bare", {"c.xls"});
  const auto window = NewWindow();
  window->Engine().SetCommandLineWorkbooks({bare + "/c.xls"});
  cad_.ClearJournal();
  ASSERT_TRUE(window->Engine().RunCommandLine());
  const std::vector<std::string> lines = cad_.Lines("ParametricService");
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[2], "ParametricService.SetTargetFolder(\"" + temp_.PathOf("product") + "\")");
  EXPECT_EQ(lines[3], "ParametricService.SetLargeAssemblyMode(TRUE)");
  EXPECT_EQ(lines[4], "ParametricService.AddWorkbook(\"" + bare + "/c.xls\")");
}

}  // namespace
