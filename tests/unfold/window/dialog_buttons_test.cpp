#include <string>
#include <vector>

#include "tests/unfold/window/run_control_fixture.h"

namespace {

namespace ids = marlevo_ids;

using DialogButtonsTest = RunControlFixture;

TEST_F(DialogButtonsTest, SetTakesTheConfirmedColourAndKeepsItOnCancel) {
  Open();
  dlg_->EnableItem(ids::kFaceColorSet, true);
  color_picker_.QueueAnswer(0x00FF00u);

  ASSERT_TRUE(dlg_->Click(ids::kFaceColorSet));
  EXPECT_EQ(dlg_->FaceColour(), 0x00FF00u);

  // Only one answer was queued, so this second click finds none, which stands for a cancel.
  ASSERT_TRUE(dlg_->Click(ids::kFaceColorSet));
  EXPECT_EQ(dlg_->FaceColour(), 0x00FF00u);
  // The picker starts from the colour in force: 255 at first, then the 0x00FF00 taken by the first
  // click. The cancelled call is recorded too.
  EXPECT_EQ(color_picker_.Initials(), (std::vector<std::uint32_t>{255u, 0x00FF00u}));
}

TEST_F(DialogButtonsTest, ParametersShowsTheAddInsDialogOwnedByTheWindow) {
  Open();
  dlg_->SetNativeWindow(platform::WindowHandle{0x5005});
  cad_.ClearJournal();

  ASSERT_TRUE(dlg_->Click(ids::kParameters));

  // The add-in is told its owner window (0x5005) before it shows its dialog, once.
  EXPECT_EQ(cad_.Lines("UnfoldBatchService"),
            (std::vector<std::string>{"UnfoldBatchService.SetOwnerWindow(20485)",
                                      "UnfoldBatchService.ShowParameterDialog()"}));
}

TEST_F(DialogButtonsTest, HelpOpensTheFoundHelpFileAtTheProgramsTopicOrDoesNothing) {
  Open();
  // No help file exists yet, so the click is handled but opens nothing. The same click succeeds
  // once the file is written, so the search is repeated after Open().
  ASSERT_TRUE(dlg_->Click(ids::kHelp));
  EXPECT_TRUE(help_.topics.empty());

  const std::string file = temp_.WriteFile("product/help/Korvane.chm", "help");
  ASSERT_TRUE(dlg_->Click(ids::kHelp));
  EXPECT_EQ(help_.TopicTexts(), std::vector<std::string>{file + " 1300"});
  EXPECT_TRUE(message_boxes_.Boxes().empty());
}

TEST_F(DialogButtonsTest, AddInsWithoutAMacroFolderShowsMessage122) {
  Open();

  ASSERT_TRUE(dlg_->Click(ids::kAddIns));

  EXPECT_EQ(message_boxes_.Texts(), std::vector<std::string>{"A folder does not exist."});
  EXPECT_EQ(modal_.RunCount(), 0);
}

TEST_F(DialogButtonsTest, AddInsOpensTheMacroDialogOverTheWindow) {
  temp_.WriteFile("product/UserMacros/first.swp", "macro");
  Open();

  ASSERT_TRUE(dlg_->Click(ids::kAddIns));

  EXPECT_TRUE(message_boxes_.Boxes().empty());
  EXPECT_EQ(modal_.RunCount(), 1);
  EXPECT_EQ(modal_.LastOwner(), dlg_.get());
}

}  // namespace
