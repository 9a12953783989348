/*
 * Checks which controls are enabled for which check boxes. SetChecked() puts a box into a state,
 * after which a test calls UpdateControlStates() or clicks a box to have the rules applied;
 * Click() toggles a box and runs its handler. File type boxes and the subfolder box are the
 * exception, as their click only asks for a list refresh here.
 */
#include <string>
#include <vector>

#include "tests/unfold/window/run_control_fixture.h"

namespace {

namespace ids = marlevo_ids;

using DialogControlStatesTest = RunControlFixture;

TEST_F(DialogControlStatesTest, BothSolidWorksFileTypesCheckedDisableEachOther) {
  Open();
  dlg_->SetChecked(ids::kSolidWorksPart, true);
  dlg_->SetChecked(ids::kSolidWorksAssem, true);

  // Each checked box disables the other one, so with both checked neither can be changed by the
  // user. The configuration box still follows them and is enabled.
  dlg_->UpdateControlStates();

  EXPECT_FALSE(dlg_->IsItemEnabled(ids::kSolidWorksPart));
  EXPECT_FALSE(dlg_->IsItemEnabled(ids::kSolidWorksAssem));
  EXPECT_TRUE(dlg_->IsItemEnabled(ids::kConfiguration));
}

TEST_F(DialogControlStatesTest, EachCheckBoxEnablesItsDependentControls) {
  const struct {
    int check;
    std::vector<int> dependents;
  } cases[] = {
      {ids::kSaveFolder, {ids::kSaveFolderName, ids::kReferSaveFolder}},
      {ids::kDeleteOriginalFiles, {ids::kErrImportRemain}},
      {ids::kExcuteBatchUnfold, {ids::kIsAddNameBySuccess}},
  };
  Open();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.check);
    // The boxes start unchecked, so the first click turns each on and the second turns it off
    // again. The assertion on the box itself keeps a wrong start state from passing as a wrong
    // rule.
    for (const bool on : {true, false}) {
      ASSERT_TRUE(dlg_->Click(c.check));
      ASSERT_EQ(dlg_->IsChecked(c.check), on);
      for (const int id : c.dependents) {
        EXPECT_EQ(dlg_->IsItemEnabled(id), on) << id;
      }
    }
  }
}

TEST_F(DialogControlStatesTest, TheSuffixFieldFollowsBothOfItsCheckBoxesAndGetsTheFocus) {
  Open();
  // One box is not enough: the suffix field stays disabled until the second box is checked as
  // well.
  ASSERT_TRUE(dlg_->Click(ids::kExcuteBatchUnfold));
  EXPECT_FALSE(dlg_->IsItemEnabled(ids::kAddNameBySuccess));

  ASSERT_TRUE(dlg_->Click(ids::kIsAddNameBySuccess));
  EXPECT_TRUE(dlg_->IsItemEnabled(ids::kAddNameBySuccess));
  EXPECT_EQ(dlg_->FocusedId(), ids::kAddNameBySuccess);

  dlg_->SetText(ids::kAddNameBySuccess, "_ok");
  // The focus is moved away on purpose. The update pulls it back to the suffix field although a
  // suffix is already filled in.
  ASSERT_TRUE(dlg_->SetFocus(ids::kRunNow));
  dlg_->UpdateControlStates();
  EXPECT_EQ(dlg_->FocusedId(), ids::kAddNameBySuccess);
}

TEST_F(DialogControlStatesTest, ThePromptFollowsDefineAttributeAndThenAnalyzeThick) {
  Open();
  // The prompt box needs both boxes. With thickness on, the first click turns the material box on
  // and enables it, and the second turns it off again. With thickness off, the third click is not
  // enough, and the prompt returns only when thickness is clicked on.
  dlg_->SetChecked(ids::kGetThickness, true);
  ASSERT_TRUE(dlg_->Click(ids::kSetMaterial));
  EXPECT_TRUE(dlg_->IsItemEnabled(ids::kOnceStop));
  EXPECT_TRUE(dlg_->IsItemEnabled(ids::kMaterialList));
  EXPECT_TRUE(dlg_->IsItemEnabled(ids::kFrontFaceList));

  ASSERT_TRUE(dlg_->Click(ids::kSetMaterial));
  EXPECT_FALSE(dlg_->IsItemEnabled(ids::kOnceStop));
  EXPECT_FALSE(dlg_->IsItemEnabled(ids::kMaterialList));

  dlg_->SetChecked(ids::kGetThickness, false);
  ASSERT_TRUE(dlg_->Click(ids::kSetMaterial));
  EXPECT_FALSE(dlg_->IsItemEnabled(ids::kOnceStop));

  ASSERT_TRUE(dlg_->Click(ids::kGetThickness));
  EXPECT_TRUE(dlg_->IsItemEnabled(ids::kOnceStop));
}

TEST_F(DialogControlStatesTest, FileTypesAndSubfoldersRefreshTheListInsteadOfApplyingRules) {
  Open();
  for (const int id : {ids::kIges, ids::kStep, ids::kAcis, ids::kParasolid, ids::kSolidWorksPart,
                       ids::kUserDefine, ids::kSubFolder}) {
    SCOPED_TRACE(id);
    // Cleared on each pass so that the single refresh belongs to this click alone.
    list_.calls.clear();
    ASSERT_TRUE(dlg_->Click(id));
    EXPECT_EQ(list_.Count("RefreshFromWindow"), 1);
  }
  // The scripted refresh applies no rule, so the part box left its configuration box alone.
  EXPECT_FALSE(dlg_->IsItemEnabled(ids::kConfiguration));
}

}  // namespace
