#include <string>
#include <vector>

#include "tests/unfold/window/run_control_fixture.h"

namespace {

namespace ids = marlevo_ids;

using DialogFolderTest = RunControlFixture;

TEST_F(DialogFolderTest, OpensOnTheAddInsLastFolderWithItsHistoryBehind) {
  const std::string last = temp_.MakeFolder("last");
  temp_.WriteFile("last/Parameter.ini", "[Path]\nTargetPath=elsewhere\n[Setting]\nSTEP=1\n");
  cad_.Memory().unfold.target_folder = last;
  cad_.Memory().unfold.folder_history = {{1, "/a"}, {2, "/b"}};

  Open();

  EXPECT_EQ(dlg_->FolderHistory(), (std::vector<std::string>{last, "/a", "/b"}));
  EXPECT_EQ(dlg_->Text(ids::kTargetFolder), last);
  EXPECT_TRUE(dlg_->IsChecked(ids::kStep));
  EXPECT_EQ(open_calls_.front(), "RefreshFromWindow");
  EXPECT_EQ(help_.initializations, 1);
}

TEST_F(DialogFolderTest, ReferPutsThePickedFolderOnTopLoadsItsSettingsAndRefreshes) {
  Open();
  const std::string picked = temp_.MakeFolder("picked");
  temp_.WriteFile("picked/Parameter.ini", "[Setting]\nACIS=1\n");
  folder_picker_.QueueAnswer(picked);
  list_.calls.clear();

  ASSERT_TRUE(dlg_->Click(ids::kReferTargetFolder));

  ASSERT_EQ(folder_picker_.Requests().size(), 1u);
  EXPECT_EQ(folder_picker_.Requests()[0].title, "Selection of folder");
  EXPECT_TRUE(folder_picker_.Requests()[0].folders_only);
  EXPECT_EQ(dlg_->TargetFolder(), picked);
  EXPECT_TRUE(dlg_->IsChecked(ids::kAcis));
  EXPECT_EQ(list_.Count("RefreshFromWindow"), 1);
}

TEST_F(DialogFolderTest, ACancelledPickerChangesNothing) {
  Open();
  const std::vector<std::string> before = dlg_->FolderHistory();
  list_.calls.clear();

  // No answer is queued for the picker, which counts as a cancel.
  ASSERT_TRUE(dlg_->Click(ids::kReferTargetFolder));

  EXPECT_EQ(dlg_->FolderHistory(), before);
  EXPECT_TRUE(list_.calls.empty());
}

TEST_F(DialogFolderTest, ChoosingAnEntryMovesItToTheTopAndRefreshes) {
  Open();
  const std::string first = temp_.MakeFolder("one");
  const std::string second = temp_.MakeFolder("two");
  dlg_->AddToFolderHistory(first);
  dlg_->AddToFolderHistory(second);
  list_.calls.clear();

  // The later addition is on top, so entry 1 is "one". Choosing it swaps the two: "one" goes to
  // position 0 and "two" to position 1.
  ASSERT_TRUE(dlg_->ChooseItem(ids::kTargetFolder, 1));

  EXPECT_EQ(dlg_->TargetFolder(), first);
  EXPECT_EQ(dlg_->FolderHistory()[1], second);
  EXPECT_EQ(list_.Count("RefreshFromWindow"), 1);
}

TEST_F(DialogFolderTest, ReferOfTheSaveFolderReplacesItsText) {
  Open();
  // The picker button of the save folder is enabled only while this box is checked.
  ASSERT_TRUE(dlg_->Click(ids::kSaveFolder));
  folder_picker_.QueueAnswer(std::string("/saved/here"));

  ASSERT_TRUE(dlg_->Click(ids::kReferSaveFolder));

  EXPECT_EQ(dlg_->Text(ids::kSaveFolderName), "/saved/here");
}

}  // namespace
