// Job settings between real windows and real files: round trips, a hand-written file, and the
// settings a window opens with.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resources/program_modules.h"
#include "shared/macros/macro_texts.h"
#include "tests/unfold/window/window_fixture.h"
#include "unfold/engine/marlevo_control_ids.h"

namespace {

namespace ids = marlevo_ids;

using WindowSettingsTest = WindowFixture;

// Everything a user can see of the window's controls, as one comparable text per control.
std::vector<std::string> Snapshot(const CMarlevoDlg& window) {
  // Two snapshots match only if both windows hold the same number of controls in the same order,
  // because the vectors are compared element by element.
  std::vector<std::string> lines;
  for (const auto& control : window.Controls()) {
    std::string line = std::to_string(control->Id()) + " [" + control->Text() + "]" +
                       (control->IsEnabled() ? " enabled" : " disabled");
    // On a pointer, dynamic_cast yields null when the control is of another kind, so each of these
    // blocks adds text just for its own kind. A button that is not checked adds nothing, so a
    // missing " checked" is what marks it as off.
    if (const auto* button = dynamic_cast<const framework::Button*>(control.get())) {
      line += button->IsChecked() ? " checked" : "";
    }
    if (const auto* list = dynamic_cast<const framework::ListView*>(control.get())) {
      // Rows are written in their current order with their check marks, so moving a row changes
      // the line just as switching it on or off does.
      for (int row = 0; row < list->ItemCount(); ++row) {
        line += " | " + list->ItemText(row, 0) + (list->IsChecked(row) ? " (on)" : "");
      }
    }
    if (const auto* box = dynamic_cast<const framework::ComboBox*>(control.get())) {
      for (const std::string& item : box->Items()) {
        line += " | " + item;
      }
    }
    if (const auto* picture = dynamic_cast<const framework::Picture*>(control.get())) {
      line += " colour " + std::to_string(picture->Colour());
    }
    lines.push_back(line);
  }
  // The repeat interval is read from the window and not from a control, so it gets a line of its
  // own; otherwise a difference between it and the text of the time field would go unnoticed.
  lines.push_back("minutes " + std::to_string(window.RepeatMinutes()));
  return lines;
}

TEST_F(WindowSettingsTest, DefaultsSurviveSaveAndLoadInAFreshWindow) {
  const std::string folder = temp_.MakeFolder("job");
  const std::string path = folder + "/Parameter.ini";
  const auto first = NewWindow();
  // Loading a file makes its folder the target folder, as the hand-written file test checks. The
  // first window must therefore already be on the folder it saves into, or the two snapshots would
  // differ in that text.
  first->AddToFolderHistory(folder);
  ASSERT_TRUE(first->Engine().SaveParameters(path));

  const auto second = NewWindow();
  ASSERT_TRUE(second->Engine().LoadParameters(path));
  EXPECT_EQ(Snapshot(*second), Snapshot(*first));
}

TEST_F(WindowSettingsTest, UserChangesSurviveSaveAndLoadInAFreshWindow) {
  const std::string folder = temp_.MakeFolder("job");
  const std::string save_folder = temp_.MakeFolder("out");
  const std::string path = folder + "/Parameter.ini";
  const auto first = NewWindow();
  first->AddToFolderHistory(folder);
  // All rows on, so that every parameter field can be typed in.
  first->SetOptionRows(OptionList::kMaterialName, DecodeOptionRows("1234", "1111", 4));
  first->SetOptionRows(OptionList::kFrontFace, DecodeOptionRows("123456", "111111", 6));
  // The clicks come before the typing and start from the defaults of a new window. The id is
  // streamed into the assertion so that a failure names the control that refused the click.
  for (const int id : {ids::kIges, ids::kParasolid, ids::kSolidWorksAssem, ids::kUserDefine,
                       ids::kSubFolder, ids::kSaveFolder, ids::kSetMaterial, ids::kOnceStop,
                       ids::kGetThickness, ids::kExcuteBatchUnfold, ids::kIsAddNameBySuccess,
                       ids::kNotOverwriteLog, ids::kProcessBackground, ids::kUnfoldByXYCoord}) {
    ASSERT_TRUE(first->Click(id)) << id;
  }
  ASSERT_TRUE(first->TypeText(ids::kSaveFolderName, save_folder));
  ASSERT_TRUE(first->TypeText(ids::kPropertyName, "Grade"));
  ASSERT_TRUE(first->TypeText(ids::kFixedName, "SS400"));
  ASSERT_TRUE(first->TypeText(ids::kFilletSize, "2.5"));
  ASSERT_TRUE(first->TypeText(ids::kDirection, "3.75"));
  ASSERT_TRUE(first->TypeText(ids::kTriangleDepth, "1"));
  ASSERT_TRUE(first->TypeText(ids::kAddNameBySuccess, "_ok"));
  ASSERT_TRUE(first->TypeText(ids::kTime, "30"));
  // The typed text and the stored minutes are set to the same number because Snapshot records
  // both, and the loading window gets both from one file.
  first->SetRepeatMinutes(30);
  ASSERT_TRUE(first->Click(ids::kTargetExclude));
  // The field is enabled directly, so typing into it does not rest on the click above having done
  // so. The state also counts in the comparison: a loaded file with the exclude choice leaves this
  // field enabled.
  first->EnableItem(ids::kTargetValue, true);
  ASSERT_TRUE(first->TypeText(ids::kTargetValue, "old;tmp"));
  first->SetFaceColour(0x00FF8000u);
  // The final rows are set only now, after the typing that needed all of them on. The order 2413
  // differs from the default 1324, so a load that ignored the saved order would show up in the
  // snapshot.
  first->SetOptionRows(OptionList::kMaterialName, DecodeOptionRows("2413", "0110", 4));
  first->SetOptionRows(OptionList::kFrontFace, DecodeOptionRows("123456", "000000", 6));
  // Rows count from 0, so row 5 is the sixth and last one. With the order 123456 and all flags
  // off, checking it gives the saved text 000001.
  ASSERT_TRUE(first->SetRowCheck(ids::kFrontFaceList, 5, true));
  ASSERT_TRUE(first->Engine().SaveParameters(path));

  const auto second = NewWindow();
  ASSERT_TRUE(second->Engine().LoadParameters(path));
  EXPECT_EQ(Snapshot(*second), Snapshot(*first));
  // Comparing windows alone would still pass if saving and loading agreed on a wrong key or
  // format, so the stored texts are checked too. The front face key ends in "OnOf" while the
  // material one ends in "OnOff"; a lookup has to use each spelling as it stands.
  EXPECT_EQ(profile_.GetString(path, "Setting", "MNOptOrder", "", 10), "2413");
  EXPECT_EQ(profile_.GetString(path, "Setting", "FFOptOnOf", "", 10), "000001");
}

TEST_F(WindowSettingsTest, HandWrittenFileShowsAsDocumented) {
  // The sample is copied into the temporary folder so that the target folder shown after loading
  // is a path the test can predict.
  temp_.WriteFile("sheet/Parameter.ini",
                  ReadFile(std::string(TF_TEST_DATA_DIR) + "/unfold/hand_written_parameter.ini"));
  const auto window = NewWindow();
  ASSERT_TRUE(window->Engine().LoadParameters(temp_.PathOf("sheet/Parameter.ini")));
  EXPECT_EQ(window->Text(ids::kTargetFolder), temp_.PathOf("sheet"));
  EXPECT_TRUE(window->IsChecked(ids::kIges));
  EXPECT_TRUE(window->IsChecked(ids::kConfiguration));
  EXPECT_EQ(window->Text(ids::kFilletSize), "1.5");
  EXPECT_EQ(window->RepeatMinutes(), 30);
  EXPECT_EQ(window->PictureAt(ids::kFaceColorSwatch).Colour(), 16711680u);
  // The qualified call runs the version belonging to Dialog and, by the rules of C++, bypasses any
  // virtual override in CMarlevoDlg.
  EXPECT_TRUE(window->Dialog::IsChecked(ids::kTargetExclude));
  EXPECT_FALSE(window->Dialog::IsChecked(ids::kTargetAll));
  EXPECT_TRUE(window->IsItemEnabled(ids::kTargetValue));
  framework::ListView& material = window->OptionListView(OptionList::kMaterialName);
  // The count is asserted, not just expected, so that the test stops before reading rows that are
  // not there.
  ASSERT_EQ(material.ItemCount(), 4);
  EXPECT_EQ(material.ItemText(0, 0), "Get from Property");
  EXPECT_TRUE(material.IsChecked(0));
  EXPECT_EQ(material.ItemText(1, 0), "Get from File Name");
  EXPECT_TRUE(material.IsChecked(1));
  EXPECT_EQ(material.ItemText(2, 0), "Fix Material Name");
  EXPECT_FALSE(material.IsChecked(2));
  framework::ListView& front_face = window->OptionListView(OptionList::kFrontFace);
  EXPECT_EQ(front_face.ItemText(0, 0), "XY coordinate");
  EXPECT_TRUE(front_face.IsChecked(0));
  EXPECT_EQ(window->Engine().Options().batch_file_count_limit, 25);
}

// Both folders hold a file with a different setting, which shows which one was read: STEP on and
// ACIS off means the last folder won and the product file was not merged in. The history gets the
// folder itself, not the TargetPath value "x" from the file.
TEST_F(WindowSettingsTest, OpensWithTheLastTargetFolder) {
  temp_.WriteFile("last/Parameter.ini", "[Setting]\nSTEP=1\n[Path]\nTargetPath=x\n");
  temp_.WriteFile("product/Parameter.ini", "[Setting]\nACIS=1\n");
  const auto window = NewWindow();
  window->LoadStartSettings(temp_.PathOf("last"));
  EXPECT_TRUE(window->IsChecked(ids::kStep));
  EXPECT_FALSE(window->IsChecked(ids::kAcis));
  EXPECT_EQ(window->FolderHistory(), std::vector<std::string>{temp_.PathOf("last")});
}

TEST_F(WindowSettingsTest, OpensWithTheProductFolderWhenTheLastOneHasNoFile) {
  temp_.WriteFile("product/Parameter.ini", "[Setting]\nACIS=1\n");
  // Two ways of having no last file are tried: an empty path, and a folder that was never created.
  // Each gets a new window, so the second cannot pass on settings left by the first.
  for (const std::string& last : {std::string(), temp_.PathOf("gone")}) {
    const auto window = NewWindow();
    window->LoadStartSettings(last);
    EXPECT_TRUE(window->IsChecked(ids::kAcis));
    EXPECT_EQ(window->FolderHistory(), std::vector<std::string>{temp_.PathOf("product")});
  }
}

TEST_F(WindowSettingsTest, OpensWithTheMacroCatalogueAndItsChoices) {
  temp_.WriteFile("product/UserMacros/A.swp");
  temp_.WriteFile("product/UserMacros/B.swp");
  temp_.WriteFile("product/UserMacros/C.swp");
  // The two sections feed different groups: [Batch] shows up in group 3 and [AddInMacro] in group
  // 0. Macro B is left out of the saved order, and "b" is in lower case, to test how saved names
  // are matched to the files found.
  temp_.WriteFile("settings/Tessaro.ini",
                  "[Batch]\nAddInMacroOrder=C,A\nAddInMacroOnOff=A\n"
                  "[AddInMacro]\nAddInMacroOnOff=b\n");
  const auto window = NewWindow();
  EXPECT_EQ(window->MacroFolder(), temp_.PathOf("product/UserMacros"));
  window->LoadStartSettings("");
  ASSERT_EQ(window->MacroGroups().size(), 6u);
  ASSERT_NE(window->MacroGroup(3), nullptr);
  // Five characters ending in "C,A" leave room for one more name and a comma in front. With the
  // files A, B and C the text is "B,C,A", so a macro unknown to the saved order goes before the
  // known ones.
  EXPECT_EQ(MacroOrderText(*window->MacroGroup(3)).size(), 5u);
  EXPECT_EQ(MacroOrderText(*window->MacroGroup(3)).substr(2), "C,A");
  EXPECT_EQ(MacroOnOffText(*window->MacroGroup(3)), "A");
  // The saved "b" comes back as "B": the match ignores case and the spelling of the file name is
  // the one kept.
  EXPECT_EQ(MacroOnOffText(*window->MacroGroup(0)), "B");
  EXPECT_EQ(MacroOnOffText(*window->MacroGroup(1)), "");

  // Saved and loaded again by a new window, the choices come back.
  ASSERT_TRUE(window->Engine().SaveMacroSettings(window->Engine().GetProgramIniPath()));
  const auto next = NewWindow();
  next->LoadStartSettings("");
  EXPECT_EQ(MacroOrderText(*next->MacroGroup(3)), MacroOrderText(*window->MacroGroup(3)));
  EXPECT_EQ(MacroOnOffText(*next->MacroGroup(0)), "B");
}

// With a language library, the rows are built while the library is current (as start-up
// creates the window) and read back outside it (as saving does): every row must keep its code.
TEST_F(WindowSettingsTest, OptionRowsKeepTheirCodesUnderALanguageLibrary) {
  struct LanguageCase {
    int own;
    int library;
  };
  const LanguageCase cases[] = {{resources::kEnglish, resources::kJapanese},
                                {resources::kEnglish, resources::kEnglish},
                                {resources::kJapanese, resources::kEnglish}};
  for (const LanguageCase& c : cases) {
    SCOPED_TRACE("own " + std::to_string(c.own) + ", library " + std::to_string(c.library));
    // The variable may share its name with the namespace, since a name before :: is looked up only
    // among namespaces and types. It is declared ahead of the windows and so is destroyed after
    // them.
    framework::ResourceContext resources(resources::TessaroModule(c.own));
    const auto library = resources::TessaroModule(c.library);
    resources.SetLanguageLibrary(library);
    // NewWindow of the fixture would use the fixture's own resources, so windows are built here on
    // the local ones. The override ends when the lambda returns, so the saves and loads below run
    // without it.
    const auto new_window = [&] {
      const framework::CTemporaryResourceOverride scope(resources);
      auto window = std::make_unique<CMarlevoDlg>(loop_, resources, Ports());
      EXPECT_TRUE(window->CreateMainWindow());
      return window;
    };
    const std::string folder = temp_.MakeFolder("job" + std::to_string(c.own + c.library));
    const std::string first_path = folder + "/Parameter.ini";
    const std::string second_path = folder + "/Again.ini";

    const auto first = new_window();
    ASSERT_TRUE(first->Engine().SaveParameters(first_path));
    // The expected digits are the same for all language cases, so they must come from row codes
    // and not from the displayed texts. The default order is not simply ascending: code 3 stands
    // before code 2.
    EXPECT_EQ(profile_.GetString(first_path, "Setting", "MNOptOrder", "", 10), "1324");
    EXPECT_EQ(profile_.GetString(first_path, "Setting", "FFOptOrder", "", 10), "124356");

    first->SetOptionRows(OptionList::kMaterialName, DecodeOptionRows("2413", "0110", 4));
    first->SetOptionRows(OptionList::kFrontFace, DecodeOptionRows("615243", "100101", 6));
    ASSERT_TRUE(first->MoveOptionRow(4, false));  // no row selected: row 0 moves down
    ASSERT_TRUE(first->Engine().SaveParameters(first_path));
    // Moving row 0 down swaps the first two digits, turning 2413 into 4213, while the on/off text
    // stays 0110. The front face texts are unchanged, as the move concerns the material list
    // alone.
    EXPECT_EQ(profile_.GetString(first_path, "Setting", "MNOptOrder", "", 10), "4213");
    EXPECT_EQ(profile_.GetString(first_path, "Setting", "MNOptOnOff", "", 10), "0110");
    EXPECT_EQ(profile_.GetString(first_path, "Setting", "FFOptOrder", "", 10), "615243");
    EXPECT_EQ(profile_.GetString(first_path, "Setting", "FFOptOnOf", "", 10), "100101");

    // Loaded into a fresh window and saved again, every text stays, and the rows show the
    // library's texts.
    const auto second = new_window();
    ASSERT_TRUE(second->Engine().LoadParameters(first_path));
    ASSERT_TRUE(second->Engine().SaveParameters(second_path));
    for (const char* key : {"MNOptOrder", "MNOptOnOff", "FFOptOrder", "FFOptOnOf"}) {
      EXPECT_EQ(profile_.GetString(second_path, "Setting", key, "", 10),
                profile_.GetString(first_path, "Setting", key, "", 10))
          << key;
    }
    const auto& list = second->ListAt(ids::kMaterialList);
    // After the move the order is 4213, so the first row is the one with code 4. Its text must
    // come from the language library even when the program's own module has another language.
    EXPECT_EQ(list.ItemText(0, 0),
              library->LoadString(OptionStringId(OptionList::kMaterialName, 4)));
  }
}

TEST_F(WindowSettingsTest, MissingMacroFolderStillGivesEmptyGroups) {
  const auto window = NewWindow();
  window->LoadStartSettings("");
  // No UserMacros folder was created, so the scan reports false. The groups must exist all the
  // same, and their count is asserted before the last one is reached by index 5.
  EXPECT_FALSE(window->ScanUserMacros());
  ASSERT_EQ(window->MacroGroups().size(), 6u);
  EXPECT_TRUE(window->MacroGroups()[5].MacroList().empty());
}

}  // namespace
