// Choosing the target folder: the history, the settings of a chosen folder and typed texts.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/parametric/window/window_fixture.h"

namespace {

namespace ids = formiva_ids;

using ::testing::ElementsAre;

using TargetFolderTest = WindowFixture;

TEST_F(TargetFolderTest, AFolderWithoutSettingsFallsBackToTheProductFolder) {
  const auto window = NewWindow();
  WriteSettings("product", "[Setting]\nLargeAssemblyMode=1\n");
  const std::string bare = temp_.MakeFolder("bare");
  window->SelectTargetFolder(bare);
  EXPECT_EQ(window->CurrentTargetFolder(), temp_.PathOf("product"));
  EXPECT_TRUE(window->IsChecked(ids::kLargeAssemblyMode));

  const std::string job = WriteSettings("job", "[Setting]\nLargeAssemblyMode=0\n");
  window->SelectTargetFolder(job);
  EXPECT_THAT(window->FolderHistory(), ElementsAre(job, temp_.PathOf("product")));
  EXPECT_FALSE(window->IsChecked(ids::kLargeAssemblyMode));
}

TEST_F(TargetFolderTest, TheHistoryKeepsTenFoldersWithoutDuplicatesOfAnyCase) {
  const auto window = NewWindow();
  window->AddToFolderHistory("/Jobs/A");
  window->AddToFolderHistory("/jobs/b");
  window->AddToFolderHistory("/JOBS/a");
  EXPECT_THAT(window->FolderHistory(), ElementsAre("/JOBS/a", "/jobs/b", temp_.PathOf("product")));
  EXPECT_EQ(window->ItemText(ids::kTargetFolder), "/JOBS/a");
  for (int index = 0; index < 8; ++index) {
    window->AddToFolderHistory("/f" + std::to_string(index));
  }
  EXPECT_EQ(window->FolderHistory().size(), 10u);
  EXPECT_EQ(window->FolderHistory().back(), "/jobs/b");
  window->AddToFolderHistory("/eleventh");
  EXPECT_EQ(window->FolderHistory().size(), 10u);
  EXPECT_EQ(window->FolderHistory().front(), "/eleventh");
  EXPECT_EQ(window->FolderHistory().back(), "/JOBS/a");
}

TEST_F(TargetFolderTest, TypingAFolderAndPressingEnterLoadsItAndListsItsWorkbooks) {
  const std::string job = WriteSettings("job", "[Setting]\nModelFolder=1\n");
  WriteWorkbooks("job", {"a.xls"});
  const auto window = NewWindow();
  ASSERT_TRUE(window->TypeText(ids::kTargetFolder, job));
  EXPECT_EQ(window->ExchangedValues().target_folder, job);
  EXPECT_TRUE(Column(*window, 0).empty());
  ASSERT_TRUE(window->PressKey(ids::kTargetFolder, framework::Key::kEnter));
  EXPECT_EQ(window->CurrentTargetFolder(), job);
  EXPECT_TRUE(window->IsChecked(ids::kModelFolder));
  EXPECT_TRUE(window->IsItemEnabled(ids::kModelFolderName));
  EXPECT_THAT(Column(*window, 0), ElementsAre("a.xls"));
}

TEST_F(TargetFolderTest, LeavingTheTargetBoxTakesTheTypedTextOverToo) {
  const std::string job = WriteWorkbooks("job", {"a.xls"});
  const auto window = NewWindow();
  window->TypeText(ids::kTargetFolder, job);
  ASSERT_TRUE(window->Click(ids::kAllOn));
  EXPECT_EQ(window->CurrentTargetFolder(), job);
  EXPECT_THAT(Column(*window, 0), ElementsAre("a.xls"));
}

TEST_F(TargetFolderTest, EnterInTheIntervalBoxLeavesTheTargetAlone) {
  const auto window = NewWindow();
  const std::vector<std::string> history = window->FolderHistory();
  window->TypeText(ids::kInterval, "/somewhere");
  ASSERT_TRUE(window->PressKey(ids::kInterval, framework::Key::kEnter));
  EXPECT_EQ(window->FolderHistory(), history);
  EXPECT_TRUE(message_boxes_.Boxes().empty());
  // Tab moves on to the next control the user can reach.
  ASSERT_TRUE(window->PressKey(ids::kInterval, framework::Key::kTab));
  EXPECT_EQ(window->FocusedId(), ids::kStartTimer);
}

TEST_F(TargetFolderTest, ChoosingFromTheHistoryLoadsTheFolderAndForgetsResultTexts) {
  const std::string one = WriteSettings("one", "[Setting]\nProcessBackground=1\n");
  WriteWorkbooks("one", {"a.xls"});
  const std::string two = WriteWorkbooks("two", {"b.xls"});
  const auto window = NewWindow();
  window->AddToFolderHistory(two);
  window->AddToFolderHistory(one);
  window->RefreshWorkbookList(false);
  window->RecordStatus(one + "/a.xls", "made");
  window->RecordStatus("", "general");
  window->FillWorkbookList(false);
  EXPECT_THAT(Column(*window, 1), ElementsAre("made"));

  ASSERT_TRUE(window->ChooseItem(ids::kTargetFolder, 1));
  EXPECT_EQ(window->CurrentTargetFolder(), two);
  EXPECT_THAT(Column(*window, 0), ElementsAre("b.xls"));
  ASSERT_TRUE(window->ChooseItem(ids::kTargetFolder, 1));
  EXPECT_EQ(window->CurrentTargetFolder(), one);
  EXPECT_TRUE(window->IsChecked(ids::kProcessBackground));
  EXPECT_THAT(Column(*window, 1), ElementsAre("general"));
}

TEST_F(TargetFolderTest, ReferPicksFoldersWithTheBrowser) {
  const std::string picked = WriteWorkbooks("picked", {"p.xlsm"});
  const auto window = NewWindow();
  folder_picker_.QueueAnswer(picked);
  ASSERT_TRUE(window->Click(ids::kReferTarget));
  EXPECT_EQ(window->CurrentTargetFolder(), picked);
  EXPECT_THAT(Column(*window, 0), ElementsAre("p.xlsm"));
  ASSERT_EQ(folder_picker_.Requests().size(), 1u);
  EXPECT_EQ(folder_picker_.Requests()[0].title, "Selection of folder");
  EXPECT_TRUE(folder_picker_.Requests()[0].folders_only);
  EXPECT_EQ(folder_picker_.Requests()[0].owner, window.get());

  // A browser closed without a choice changes nothing.
  ASSERT_TRUE(window->Click(ids::kReferTarget));
  EXPECT_EQ(window->CurrentTargetFolder(), picked);

  window->Click(ids::kSaveFolder);
  folder_picker_.QueueAnswer("/saved");
  ASSERT_TRUE(window->Click(ids::kReferSave));
  EXPECT_EQ(window->ItemText(ids::kSaveFolderName), "/saved");
}

TEST_F(TargetFolderTest, ClicksApplyTheEnablingRules) {
  const auto window = NewWindow();
  window->Click(ids::kTimeOfDayMode);
  EXPECT_FALSE(window->IsChecked(ids::kFixedInterval));
  EXPECT_FALSE(window->IsItemEnabled(ids::kInterval));
  EXPECT_TRUE(window->IsItemEnabled(ids::kHour));
  window->Click(ids::kDeleteExcelFiles);
  EXPECT_TRUE(window->IsItemEnabled(ids::kErrExcelRemain));
  window->Click(ids::kModelFolder);
  EXPECT_TRUE(window->IsItemEnabled(ids::kModelFolderName));
  EXPECT_TRUE(window->IsItemEnabled(ids::kReferModel));
  EXPECT_FALSE(window->IsItemEnabled(ids::kSaveFolderName));
}

}  // namespace
