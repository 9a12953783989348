// The main window as the holder of the job settings: defaults, option rows, folder history.

#include "unfold/window/cmarlevo_dlg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/unfold/window/window_fixture.h"
#include "unfold/engine/marlevo_control_ids.h"

namespace {

namespace ids = marlevo_ids;

using CMarlevoDlgTest = WindowFixture;

// The tests create the main window from its resource tables and check that the settings it holds
// can be set, shown and read back. Most get a window from NewWindow(), change it through its
// methods or by clicks, and compare both the controls and the values returned. Option rows carry a
// code besides their text, and SetOptionRows and OptionRows exchange those codes in display order.
// The helper here reads the first column from top to bottom, so its result is the order a user
// sees.
std::vector<std::string> RowTexts(framework::ListView& view) {
  std::vector<std::string> texts;
  for (int row = 0; row < view.ItemCount(); ++row) {
    texts.push_back(view.ItemText(row, 0));
  }
  return texts;
}

TEST_F(CMarlevoDlgTest, OpensWithTheDefaultsOfTheStringTable) {
  const auto window = NewWindow();
  EXPECT_EQ(window->Title(), "Tessaro");
  const std::pair<int, std::string> texts[] = {
      {ids::kFixedName, "SPC"},
      {ids::kUserDefineExt, "ipt;par;prt.*"},
      {ids::kPropertyName, "Material Name"},
      {ids::kFilletSize, "0.123"},
      {ids::kTriangleDepth, "0.123"},
      {ids::kDirection, "0.234"},
      {ids::kTime, "15"},
      {ids::kSaveFolderName, ""},
      {ids::kAddNameBySuccess, ""},
      {ids::kTargetValue, ""},
  };
  for (const auto& [id, text] : texts) {
    EXPECT_EQ(window->Text(id), text) << "field " << id;
  }
  // The loop goes by the kind of control and not by a list of ids, so a check box added to the
  // dialog is covered as well. The radio buttons are not of this kind; one of them is on from the
  // start.
  for (const auto& control : window->Controls()) {
    if (control->Kind() == framework::ControlKind::kCheckBox) {
      EXPECT_FALSE(window->IsChecked(control->Id())) << "box " << control->Id();
    }
  }
  EXPECT_EQ(window->SelectedTargetMode(), TargetMode::kAll);
  // The qualified call uses the base class's version, which looks at the radio button itself, so
  // the mode above is confirmed by the control.
  EXPECT_TRUE(window->Dialog::IsChecked(ids::kTargetAll));
  EXPECT_FALSE(window->IsItemEnabled(ids::kTargetValue));
  EXPECT_FALSE(window->IsItemEnabled(ids::kConfiguration));
  EXPECT_EQ(window->FaceColour(), 255u);
  EXPECT_EQ(window->PictureAt(ids::kFaceColorSwatch).Colour(), 255u);
  // The number agrees with the text "15" in the time field, so both are in step from the start.
  EXPECT_EQ(window->RepeatMinutes(), 15);
  EXPECT_TRUE(window->ShowFolderErrors());
  EXPECT_FALSE(window->FixedNameInvalid());
  EXPECT_TRUE(window->FolderHistory().empty());
}

TEST_F(CMarlevoDlgTest, OptionListsOpenInTheirInitialPositionsAllOff) {
  const auto window = NewWindow();
  framework::ListView& material = window->OptionListView(OptionList::kMaterialName);
  ASSERT_EQ(material.ColumnCount(), 1);
  EXPECT_EQ(material.Column(0).title, "Search Material Name");
  EXPECT_EQ(material.Column(0).width, 150);
  // The rows do not open in the order of their codes: by the texts in the next test this is 1, 3,
  // 2, 4.
  EXPECT_EQ(RowTexts(material),
            (std::vector<std::string>{"Get from File Name", "Get from Property",
                                      "Fix Material Name", "Get from Thickness"}));
  framework::ListView& front_face = window->OptionListView(OptionList::kFrontFace);
  EXPECT_EQ(front_face.Column(0).title, "Search Base Front Face");
  EXPECT_EQ(RowTexts(front_face),
            (std::vector<std::string>{"Face Color", "Fillet Face", "Right Triangle",
                                      "Max Area Face", "Stop for Select", "XY coordinate"}));
  for (int row = 0; row < front_face.ItemCount(); ++row) {
    EXPECT_FALSE(front_face.IsChecked(row));
  }
  EXPECT_EQ(window->OptionRows(OptionList::kMaterialName),
            InitialOptionRows(OptionList::kMaterialName));
}

TEST_F(CMarlevoDlgTest, RowsAreKnownByTheCodesTheyWereBuiltWith) {
  const auto window = NewWindow();
  window->SetOptionRows(OptionList::kMaterialName, {{4, true}, {2, false}, {3, true}, {1, false}});
  framework::ListView& material = window->OptionListView(OptionList::kMaterialName);
  EXPECT_EQ(RowTexts(material),
            (std::vector<std::string>{"Get from Thickness", "Fix Material Name",
                                      "Get from Property", "Get from File Name"}));
  EXPECT_TRUE(material.IsChecked(0));
  EXPECT_FALSE(material.IsChecked(1));

  // A row keeps its code whatever text it shows (another module's, say)...
  material.SetItemText(1, 0, "Something else");
  // The second row still reports code 2 after its text was changed, so a saved order does not
  // depend on the displayed language.
  const std::vector<OptionRowState> rows = {{4, true}, {2, false}, {3, true}, {1, false}};
  EXPECT_EQ(window->OptionRows(OptionList::kMaterialName), rows);

  // ...and a row put in without a code is known by its text, as code 1 when it names no entry.
  material.InsertItem(4, "Get from Property");
  material.InsertItem(5, "Something else");
  std::vector<OptionRowState> more = rows;
  // "Get from Property" is the text of code 3. "Something else" names no entry and falls back to
  // 1, although the row with code 2 shows the same words. Inserted rows start unchecked.
  more.push_back({3, false});
  more.push_back({1, false});
  EXPECT_EQ(window->OptionRows(OptionList::kMaterialName), more);
}

TEST_F(CMarlevoDlgTest, JapaneseTablesGiveJapaneseRowsWithTheSameCodes) {
  // The module is changed before the window is created, because the window takes its texts from
  // the tables as it is built.
  resources_.SetOwnModule(resources::TessaroModule(resources::kJapanese));
  const auto window = NewWindow();
  EXPECT_EQ(window->Text(ids::kPropertyName), "材質");
  EXPECT_EQ(window->OptionListView(OptionList::kMaterialName).ItemText(0, 0), "ファイル名から取得");
  // The order string starts with 6, so the row with code 6 must be on top and show its Japanese
  // text. Both strings must come back from the window unchanged.
  window->SetOptionRows(OptionList::kFrontFace, DecodeOptionRows("654321", "100000", 6));
  EXPECT_EQ(window->OptionListView(OptionList::kFrontFace).ItemText(0, 0), "XY 座標");
  EXPECT_EQ(OptionOrderText(window->OptionRows(OptionList::kFrontFace)), "654321");
  EXPECT_EQ(OptionOnOffText(window->OptionRows(OptionList::kFrontFace), 6), "100000");
}

TEST_F(CMarlevoDlgTest, FolderHistoryKeepsTenFoldersMostRecentFirstWithoutDuplicates) {
  const auto window = NewWindow();
  window->AddToFolderHistory("/jobs/a");
  window->AddToFolderHistory("/jobs/b");
  // Folders are compared without regard to case, so this is /jobs/a again: the entry moves to the
  // front and takes the newer spelling.
  window->AddToFolderHistory("/JOBS/A");
  EXPECT_EQ(window->FolderHistory(), (std::vector<std::string>{"/JOBS/A", "/jobs/b"}));
  EXPECT_EQ(window->Text(ids::kTargetFolder), "/JOBS/A");

  window->AddToFolderHistory("/jobs/b");
  EXPECT_EQ(window->FolderHistory(), (std::vector<std::string>{"/jobs/b", "/JOBS/A"}));

  // Two folders are present, and nine more would make eleven. The oldest, /JOBS/A, drops out,
  // which leaves /jobs/b at the end.
  for (int i = 0; i < 9; ++i) {
    window->AddToFolderHistory("/jobs/" + std::to_string(i));
  }
  std::vector<std::string> history = window->FolderHistory();
  ASSERT_EQ(history.size(), 10u);
  EXPECT_EQ(history.front(), "/jobs/8");
  EXPECT_EQ(history.back(), "/jobs/b");
  // With the list full, one more folder pushes out /jobs/b, and /jobs/0 becomes the oldest.
  window->AddToFolderHistory("/jobs/9");
  history = window->FolderHistory();
  ASSERT_EQ(history.size(), 10u);
  EXPECT_EQ(history.front(), "/jobs/9");
  EXPECT_EQ(history.back(), "/jobs/0");
  EXPECT_EQ(window->Text(ids::kTargetFolder), "/jobs/9");
}

TEST_F(CMarlevoDlgTest, TextTestsOfTheFields) {
  // The test looks at the characters and not at the value: two decimal points pass, while the
  // letter in "1e5" does not. A field that passes may therefore still not be a number.
  EXPECT_TRUE(CMarlevoDlg::IsValidNumberField("12.34.5"));
  EXPECT_FALSE(CMarlevoDlg::IsValidNumberField("1e5"));
  // Capitals, digits, a hyphen and a point are accepted; lower-case letters are not.
  EXPECT_TRUE(CMarlevoDlg::IsValidFixedName("SPC-2.5"));
  EXPECT_FALSE(CMarlevoDlg::IsValidFixedName("spc"));
  EXPECT_FALSE(CMarlevoDlg::HasNoForbiddenCharacter("a@b"));
  EXPECT_TRUE(CMarlevoDlg::HasNoForbiddenCharacter("_ok"));
}

TEST_F(CMarlevoDlgTest, TargetModeIsTheCheckedRadioButton) {
  const auto window = NewWindow();
  // The window opens with kAll, so starting at kExclude and ending at kAll makes each selection a
  // real change, and the click on include afterwards too.
  for (const TargetMode mode : {TargetMode::kExclude, TargetMode::kInclude, TargetMode::kAll}) {
    window->SelectTargetMode(mode);
    EXPECT_EQ(window->SelectedTargetMode(), mode);
  }
  ASSERT_TRUE(window->Click(ids::kTargetInclude));
  EXPECT_EQ(window->SelectedTargetMode(), TargetMode::kInclude);
}

TEST_F(CMarlevoDlgTest, NoDialogTemplateNoWindow) {
  // A context without a module has no dialog template to offer, so creating the window fails. The
  // calls below must still work on an object that has no controls: the history and the option rows
  // are empty, and adding a folder must do no harm.
  framework::ResourceContext empty(nullptr);
  CMarlevoDlg window(loop_, empty, Ports());
  EXPECT_FALSE(window.CreateMainWindow());
  EXPECT_TRUE(window.FolderHistory().empty());
  window.AddToFolderHistory("/jobs/a");
  EXPECT_TRUE(window.OptionRows(OptionList::kMaterialName).empty());
}

}  // namespace
