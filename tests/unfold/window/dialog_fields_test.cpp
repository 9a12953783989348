/*
 * Checks what the text fields do when they are left and when Enter or Tab is pressed in them. A
 * test types a text and sends KillFocus(), which runs the field's check: a refused text gives one
 * message, stays as typed and gets the focus back, while an accepted one leaves without a message.
 * An accepted number is kept apart from the visible text, so a later change of the text does not
 * alter it until the field is checked again.
 */
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "tests/unfold/window/run_control_fixture.h"

namespace {

namespace ids = marlevo_ids;

using DialogFieldsTest = RunControlFixture;

TEST_F(DialogFieldsTest, LeavingAFieldChecksItsTextAndKeepsTheFocusOnAFailure) {
  // An other_id of 0 means the check involves no second field. The fillet and direction sizes are
  // compared as texts and not as numbers: "1" against "1.0" is accepted, "1" against "1" is
  // refused. A number must use up the whole text, so "12abc" fails although it starts with digits,
  // and zero fails as well. In the fixed name, small letters are refused while a dot passes.
  const struct {
    int id;
    const char* text;
    int other_id;
    const char* other_text;
    const char* message;   // "" when accepted
    const char* accepted;  // a text the field accepts, to leave it again
  } cases[] = {
      {ids::kAddNameBySuccess, "", 0, "",
       "The character added to the end at the success is not set.", "_ok"},
      {ids::kAddNameBySuccess, "a/b", 0, "",
       "The following character cannot be used.\n\\ / : * ? < > |", "_ok"},
      {ids::kAddNameBySuccess, "_done", 0, "", "", "_ok"},
      {ids::kTriangleDepth, "0", 0, "", "Please input the figure.", "0.5"},
      {ids::kTriangleDepth, "12abc", 0, "", "Please input the figure.", "0.5"},
      {ids::kTriangleDepth, "0.5", 0, "", "", "0.5"},
      {ids::kFilletSize, "1", ids::kDirection, "1.0", "", "0.7"},
      {ids::kFilletSize, "1", ids::kDirection, "1",
       "Please set a value different from fillet to specify the developing direction. ", "0.7"},
      {ids::kDirection, "2", ids::kFilletSize, "2",
       "Please set a value different from the size of fillet.", "0.9"},
      {ids::kFilletSize, "0", ids::kDirection, "1", "Please input the figure.", "0.7"},
      {ids::kFilletSize, "abc", ids::kDirection, "1", "Please input the figure.", "0.7"},
      {ids::kFixedName, "", 0, "", "The fix name is not set.", "SPC"},
      {ids::kFixedName, "spc", 0, "",
       "Characters other than the normal-width capital letter, the figure, and the hyphen "
       "cannot be used.",
       "SPC"},
      {ids::kFixedName, "SPC-2.5", 0, "", "", "SPC"},
      {ids::kPropertyName, "", 0, "", "The property name is not set.", "Material"},
      {ids::kPropertyName, "Material", 0, "", "", "Material"},
  };
  Open();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.id) + " \"" + c.text + "\"");
    message_boxes_.Clear();
    // A field can be disabled while the option row it belongs to is off, so it is enabled by hand
    // before the text is typed.
    dlg_->EnableItem(c.id, true);
    if (c.other_id != 0) {
      // The partner field is only filled, never left, so its own check adds no message to the one
      // under test.
      dlg_->SetText(c.other_id, c.other_text);
    }
    ASSERT_TRUE(dlg_->TypeText(c.id, c.text));

    ASSERT_TRUE(dlg_->KillFocus(c.id));

    if (std::string(c.message).empty()) {
      EXPECT_TRUE(message_boxes_.Boxes().empty());
      // An id of 0 means that no control has the focus: the accepted field let it go.
      EXPECT_EQ(dlg_->FocusedId(), 0);
    } else {
      EXPECT_EQ(message_boxes_.Texts(), std::vector<std::string>{c.message});
      EXPECT_EQ(dlg_->FocusedId(), c.id);
      EXPECT_EQ(dlg_->Text(c.id), c.text);
      // A refused field still holds the focus. Leaving it with a good text releases it, so the
      // next case starts without it.
      dlg_->SetText(c.id, c.accepted);
      ASSERT_TRUE(dlg_->KillFocus(c.id));
    }
  }
}

TEST_F(DialogFieldsTest, ARefusedFixedNameMarksItInvalidUntilTheNextCheck) {
  Open();
  dlg_->EnableItem(ids::kFixedName, true);
  ASSERT_TRUE(dlg_->TypeText(ids::kFixedName, "spc"));
  ASSERT_TRUE(dlg_->KillFocus(ids::kFixedName));
  EXPECT_TRUE(dlg_->FixedNameInvalid());

  // The flag is raised by the refusal of "spc". Leaving the field again with capitals repeats the
  // check and lowers it.
  ASSERT_TRUE(dlg_->TypeText(ids::kFixedName, "SPC"));
  ASSERT_TRUE(dlg_->KillFocus(ids::kFixedName));
  EXPECT_FALSE(dlg_->FixedNameInvalid());
}

TEST_F(DialogFieldsTest, ARunTakesTheLastAcceptedSizeNotARefusedText) {
  Open();
  dlg_->EnableItem(ids::kTriangleDepth, true);
  ASSERT_TRUE(dlg_->TypeText(ids::kTriangleDepth, "0.75"));
  ASSERT_TRUE(dlg_->KillFocus(ids::kTriangleDepth));
  // This changes the text without leaving the field, so no check runs and the number accepted
  // before, 0.75, stays in force.
  dlg_->SetText(ids::kTriangleDepth, "abc");

  EXPECT_DOUBLE_EQ(dlg_->AcceptedNumber(ids::kTriangleDepth), 0.75);
}

TEST_F(DialogFieldsTest, LeavingTheMinutesFieldSetsTheRepeatMinutes) {
  Open();
  // The minutes field has no range check on leaving: a negative number is taken over as it is,
  // without a message.
  ASSERT_TRUE(dlg_->TypeText(ids::kTime, "-5"));
  ASSERT_TRUE(dlg_->KillFocus(ids::kTime));

  EXPECT_EQ(dlg_->RepeatMinutes(), -5);
  EXPECT_TRUE(message_boxes_.Boxes().empty());
}

TEST_F(DialogFieldsTest, EnterInTheFolderBoxCommitsTheTypedFolder) {
  Open();
  const std::string folder = temp_.MakeFolder("typed");
  // The settings file makes the commit visible: the IGES box is checked only if the typed folder's
  // settings were loaded.
  temp_.WriteFile("typed/Parameter.ini", "[Setting]\nIGES=1\n");
  ASSERT_TRUE(dlg_->TypeText(ids::kTargetFolder, folder));
  // Drops the calls from Open() and from the typing. The whole list is compared afterwards, so
  // Enter must cause one refresh and no other list call.
  list_.calls.clear();

  ASSERT_TRUE(dlg_->PressKey(ids::kTargetFolder, framework::Key::kEnter));

  EXPECT_EQ(dlg_->TargetFolder(), folder);
  EXPECT_TRUE(dlg_->IsChecked(ids::kIges));
  EXPECT_EQ(list_.calls, std::vector<std::string>{"RefreshFromWindow"});
  EXPECT_FALSE(dlg_->IsEnded());
}

TEST_F(DialogFieldsTest, EnterInTheUserExtensionsRefreshesTheListAndInANumberFieldDoesNothing) {
  Open();
  list_.calls.clear();
  ASSERT_TRUE(dlg_->TypeText(ids::kUserDefineExt, "abc"));
  // Typing may have recorded calls of its own; without them the list shows what the key did.
  list_.calls.clear();

  ASSERT_TRUE(dlg_->PressKey(ids::kUserDefineExt, framework::Key::kEnter));
  EXPECT_EQ(list_.calls, std::vector<std::string>{"RefreshFromWindow"});

  list_.calls.clear();
  ASSERT_TRUE(dlg_->PressKey(ids::kTime, framework::Key::kEnter));
  EXPECT_TRUE(list_.calls.empty());
  EXPECT_TRUE(message_boxes_.Boxes().empty());
  EXPECT_FALSE(dlg_->IsEnded());
  // Enter does not count as leaving the field, so the focus stays where it was.
  EXPECT_EQ(dlg_->FocusedId(), ids::kTime);
}

TEST_F(DialogFieldsTest, TabMovesOnToTheNextFieldAndSelectsItsText) {
  Open();
  // Both fields are enabled so that Tab can go straight from the first to the second.
  for (const int id : {ids::kFilletSize, ids::kDirection}) {
    dlg_->EnableItem(id, true);
  }
  ASSERT_TRUE(dlg_->SetFocus(ids::kFilletSize));

  ASSERT_TRUE(dlg_->PressKey(ids::kFilletSize, framework::Key::kTab));

  EXPECT_EQ(dlg_->FocusedId(), ids::kDirection);
  const framework::Control& next = dlg_->ControlAt(ids::kDirection);
  // The selection is a pair of start and end, so a whole text runs from 0 to its length; for a
  // text such as "0.5" that is 0 and 3.
  EXPECT_EQ(next.Selection(), std::make_pair(std::size_t{0}, next.Text().size()));
}

}  // namespace
