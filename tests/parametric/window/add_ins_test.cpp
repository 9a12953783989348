// "Add-Ins" opens the add-in macro dialog: the confirmed choices are stored in "Formiva.ini" and
// reach the next run; the second add-in's check follows.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/modal_dialog.h"
#include "tests/parametric/window/run_control_fixture.h"

namespace {

namespace ids = formiva_ids;

using ::testing::Contains;
using ::testing::HasSubstr;

constexpr int kMacroList = 8032;

class AddInsTest : public RunControlFixture {
 protected:
  std::unique_ptr<CFormivaDlg> OpenWithDialog() {
    cad_.Memory().parametric.target_folder = job_;
    auto window = std::make_unique<CFormivaDlg>(loop_, Ports());
    EXPECT_TRUE(window->CreateMainWindow());
    return window;
  }
};

TEST_F(AddInsTest, ConfirmedChoicesAreStoredAndPassedToTheNextRun) {
  const std::string macro = temp_.WriteFile("product/UserMacros/M1.swp", "macro");
  const auto window = OpenWithDialog();
  modal_.SetAction([](framework::Dialog& dialog) {
    dialog.SetRowCheck(kMacroList, 0, true);
    dialog.Click(framework::kIdOk);
  });
  ASSERT_TRUE(window->Click(ids::kAddIns));
  EXPECT_EQ(modal_.RunCount(), 1);
  EXPECT_EQ(modal_.LastOwner(), window.get());
  const std::string stored =
      file_system_.ReadWholeFile(temp_.PathOf("settings/Formiva.ini")).value_or(std::string());
  EXPECT_THAT(stored, HasSubstr("[DocSave]"));
  EXPECT_THAT(stored, HasSubstr("AddInMacroOnOff=M1"));

  cad_.ClearJournal();
  ASSERT_TRUE(window->Click(ids::kRunNow));
  EXPECT_THAT(cad_.Lines("ParametricService"),
              Contains("ParametricService.SetMacroPaths(0, [\"" + macro + "\"])"));
}

TEST_F(AddInsTest, AnActiveSecondAddInClearsCreateUnfoldDrawing) {
  // The CAD answers TRUE for a macro file that exists.
  temp_.WriteFile("product/UserMacros/LuvenaAddin.swp", "macro");
  WriteSettings("job", "[Setting]\nExcuteBatchUnfold=1\n");
  const auto window = OpenWithDialog();
  ASSERT_TRUE(window->IsChecked(ids::kCreateUnfoldDrawing));
  modal_.SetAction([](framework::Dialog& dialog) {
    dialog.SetRowCheck(kMacroList, 0, true);
    dialog.Click(framework::kIdOk);
  });
  ASSERT_TRUE(window->Click(ids::kAddIns));
  EXPECT_FALSE(window->IsChecked(ids::kCreateUnfoldDrawing));
}

}  // namespace
