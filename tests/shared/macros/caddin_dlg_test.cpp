// The add-in macro dialog of both programs, driven as a user would through the modal runner,
// on macro files in a temporary folder.

#include "shared/macros/caddin_dlg.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "framework/message_boxes.h"
#include "framework/modal_dialog.h"
#include "framework/resource_context.h"
#include "platform/collation.h"
#include "platform/paths.h"
#include "platform/processes.h"
#include "resources/program_modules.h"
#include "shared/cad/value_text.h"
#include "shared/macros/second_addin_check.h"
#include "tests/support/fake_processes.h"
#include "tests/support/native_file_system.h"
#include "tests/support/recording_message_boxes.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_cad.h"

namespace {

using ::testing::ElementsAre;

// Rows as "name+" (checked) or "name-".
std::vector<std::string> Rows(const framework::ListView& list) {
  std::vector<std::string> rows;
  for (int row = 0; row < list.ItemCount(); ++row) {
    rows.push_back(list.ItemText(row, 0) + (list.IsChecked(row) ? "+" : "-"));
  }
  return rows;
}

// Uses the same "+" and "-" notation as Rows, but reads the groups held by the main window, so a
// test can compare what the dialog shows with what was handed back.
std::vector<std::string> Names(const CMacroGroup& group) {
  std::vector<std::string> names;
  for (const CMacroDisp& macro : group.MacroList()) {
    names.push_back(macro.Name() + (macro.IsOn() ? "+" : "-"));
  }
  return names;
}

// A main window with the macros A, B, C in every timing (C on in timing 0, B on in timing 1).
class AddInDlgTest : public ::testing::Test {
 protected:
  // temp_ and folder_ are already initialized when this body runs, so the files land in the folder
  // that the group paths point to.
  AddInDlgTest() {
    main_window_.SetTitle("Tessaro main");
    for (const char* name : {"A.swp", "B.swp", "C.swp"}) {
      temp_.WriteFile(std::string("product dir/UserMacros/") + name, "macro");
    }
    // Groups are appended in table order, and the tests then index groups_ by timing id. This
    // works only while the table lists its ids from 0 upwards without gaps.
    for (const MacroTiming& timing : UnfoldMacroTimings()) {
      CMacroGroup group(timing.id);
      for (const char* name : {"A", "B", "C"}) {
        // Timing 0 becomes A-, B-, C+ and timing 1 becomes A-, B+, C-, while the rest have all
        // three off. The difference lets a test tell from the rows which timing is on display.
        const bool on = (timing.id == 0 && name[0] == 'C') || (timing.id == 1 && name[0] == 'B');
        group.Append(CMacroDisp(name, folder_ + "/" + name + ".swp", on));
      }
      groups_.push_back(group);
    }
  }

  // The last entry is the command that opens a parameter file: the executable first, then the
  // arguments that precede the file's path.
  CAddInDlgPorts Ports() {
    return {resources_, boxes_, modal_, file_system_, processes_, {"editor", {"--new"}}};
  }

  // Opens the dialog on the main window's groups; OK replaces them.
  int Open(const CAddInDlgSetup& setup, framework::ActingModalDialogs::Action action,
           CAddInDlg::GroupsHook check = {}) {
    // The action has to be in place before the dialog opens, because the modal runner performs it
    // while OpenAddInDlg is still running.
    modal_.SetAction(std::move(action));
    // The first lambda returns a copy of groups_, so edits in the dialog can reach the fixture
    // only through the second one, which replaces the whole vector.
    return OpenAddInDlg(
        Ports(), setup, folder_, [this] { return groups_; }, &main_window_,
        [this](const std::vector<CMacroGroup>& groups) { groups_ = groups; }, std::move(check));
  }

  // Casting to a reference throws std::bad_cast if the runner was given some other dialog, so a
  // wrong type ends the test instead of yielding a null pointer.
  static CAddInDlg& Dlg(framework::Dialog& dialog) { return dynamic_cast<CAddInDlg&>(dialog); }

  test_support::TempFolder temp_;
  std::string folder_ = temp_.MakeFolder("product dir/UserMacros");
  test_support::NativeFileSystem file_system_;
  framework::ResourceContext resources_{resources::TessaroModule(resources::kEnglish)};
  test_support::RecordingMessageBoxes boxes_;
  framework::ActingModalDialogs modal_;
  test_support::FakeProcesses processes_;
  framework::Dialog main_window_;
  std::vector<CMacroGroup> groups_;
};

// These ids belong to the dialog opened with TessaroAddInDlgSetup. The Formiva dialog has its
// combo box at 8033 and its list at 8032, so tests for it use those numbers directly.
constexpr int kCombo = 1077;
constexpr int kList = 1070;
constexpr int kUp = 1068;
constexpr int kDown = 1069;
constexpr int kParameter = 3;

TEST_F(AddInDlgTest, OpeningListsTheTimingsInIdOrderAndTheFirstTimingsMacros) {
  // The expectations sit inside the action and would be skipped silently if no dialog ran, so this
  // flag proves that they were reached.
  bool acted = false;
  Open(TessaroAddInDlgSetup(), [&](framework::Dialog& dialog) {
    acted = true;
    EXPECT_EQ(dialog.Title(), "AddIn");
    EXPECT_EQ(Dlg(dialog).IconId(), 139);
    EXPECT_THAT(dialog.ComboAt(kCombo).Items(),
                ElementsAre("After Import File", "After Document Saving", "After Define Attribute",
                            "After Batch Process", "After Document Process", "After Tessaro"));
    EXPECT_EQ(dialog.ComboAt(kCombo).CurSel(), 0);
    EXPECT_EQ(Dlg(dialog).CurrentTiming(), 0);
    EXPECT_THAT(Rows(dialog.ListAt(kList)), ElementsAre("A-", "B-", "C+"));
    EXPECT_EQ(dialog.ListAt(kList).ColumnCount(), 1);
    EXPECT_EQ(dialog.ListAt(kList).Column(0).width, 229);
  });
  EXPECT_TRUE(acted);
  EXPECT_EQ(modal_.LastOwner(), &main_window_);
}

TEST_F(AddInDlgTest, FormivaListsItsFourTimingsWithoutParameterButtonOrIcon) {
  // The setup alone does not select the program's texts. The resource module has to be switched as
  // well, since the fixture starts with Tessaro's.
  resources_.SetOwnModule(resources::FormivaModule(resources::kEnglish));
  // Drops the last two of the six groups so that their number matches the four timings of this
  // program.
  groups_.resize(4);
  Open(FormivaAddInDlgSetup(), [&](framework::Dialog& dialog) {
    EXPECT_EQ(dialog.Title(), "AddIn");
    EXPECT_EQ(Dlg(dialog).IconId(), 0);
    EXPECT_EQ(dialog.FindControl(kParameter), nullptr);
    EXPECT_THAT(dialog.ComboAt(8033).Items(),
                ElementsAre("After Document Saving", "After Batch Process",
                            "After Document Process", "After Formiva"));
    EXPECT_THAT(Rows(dialog.ListAt(8032)), ElementsAre("A-", "B-", "C+"));
  });
}

TEST_F(AddInDlgTest, SwitchingTimingsKeepsTheChangesOfEachUntilOk) {
  const int result = Open(TessaroAddInDlgSetup(), [&](framework::Dialog& dialog) {
    // Switches A on in timing 0 and then leaves that timing without OK, so the change has to
    // survive inside the dialog.
    ASSERT_TRUE(dialog.SetRowCheck(kList, 0, true));
    ASSERT_TRUE(dialog.ChooseItem(kCombo, 1));
    EXPECT_EQ(Dlg(dialog).CurrentTiming(), 1);
    EXPECT_THAT(Rows(dialog.ListAt(kList)), ElementsAre("A-", "B+", "C-"));
    // In timing 1, C moves from row 2 to row 1, which turns A-, B+, C- into A-, C-, B+. Each macro
    // takes its check mark along.
    ASSERT_TRUE(dialog.SelectRows(kList, {2}));
    ASSERT_TRUE(dialog.Click(kUp));
    // Going back and forth once more shows that both the check in timing 0 and the new order in
    // timing 1 were stored per timing.
    ASSERT_TRUE(dialog.ChooseItem(kCombo, 0));
    EXPECT_THAT(Rows(dialog.ListAt(kList)), ElementsAre("A+", "B-", "C+"));
    ASSERT_TRUE(dialog.ChooseItem(kCombo, 1));
    EXPECT_THAT(Rows(dialog.ListAt(kList)), ElementsAre("A-", "C-", "B+"));
    // The main window sees nothing before OK.
    EXPECT_THAT(Names(groups_[0]), ElementsAre("A-", "B-", "C+"));
    ASSERT_TRUE(dialog.Click(framework::kIdOk));
  });
  EXPECT_EQ(result, framework::kIdOk);
  EXPECT_THAT(Names(groups_[0]), ElementsAre("A+", "B-", "C+"));
  EXPECT_THAT(Names(groups_[1]), ElementsAre("A-", "C-", "B+"));
  // A timing that was not visited is handed back as it was.
  EXPECT_THAT(Names(groups_[2]), ElementsAre("A-", "B-", "C-"));
}

TEST_F(AddInDlgTest, CancelLeavesTheMainWindowsGroupsUnchanged) {
  const std::vector<CMacroGroup> before = groups_;
  // The value 0 stands for no closing click: the action simply returns while the dialog is still
  // open.
  for (const int close : {framework::kIdCancel, 0}) {
    const int result = Open(TessaroAddInDlgSetup(), [&](framework::Dialog& dialog) {
      // Changes a check mark, the row order and a second timing, so that each kind of edit has to
      // be discarded.
      dialog.SetRowCheck(kList, 0, true);
      dialog.SelectRows(kList, {0});
      dialog.Click(kDown);
      dialog.ChooseItem(kCombo, 3);
      dialog.SetRowCheck(kList, 2, true);
      if (close != 0) {
        dialog.Click(close);
      }
    });
    // A dialog left open by its user ends as cancelled too.
    EXPECT_EQ(result, framework::kIdCancel);
    // Stops the test on a size mismatch, because the loop below indexes both vectors by the same
    // position.
    ASSERT_EQ(groups_.size(), before.size());
    for (std::size_t index = 0; index < before.size(); ++index) {
      EXPECT_EQ(groups_[index].MacroList(), before[index].MacroList());
    }
  }
}

// Moving the top row up, the bottom row down, or pressing a button with nothing selected changes
// nothing. Otherwise the row swaps with its neighbour: row 2 moved up gives A-, C+, B- with row 1
// selected. No case presses OK, so each one starts from the same groups.
TEST_F(AddInDlgTest, UpAndDownMoveTheSelectedRowWithinTheList) {
  const struct {
    int selected;  // -1: none
    int button;
    std::vector<std::string> rows;
    int selected_after;  // -1: none
  } cases[] = {
      {0, kUp, {"A-", "B-", "C+"}, 0},   {2, kDown, {"A-", "B-", "C+"}, 2},
      {2, kUp, {"A-", "C+", "B-"}, 1},   {0, kDown, {"B-", "A-", "C+"}, 1},
      {-1, kUp, {"A-", "B-", "C+"}, -1}, {-1, kDown, {"A-", "B-", "C+"}, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "row " << c.selected << " button " << c.button);
    Open(TessaroAddInDlgSetup(), [&](framework::Dialog& dialog) {
      framework::ListView& list = dialog.ListAt(kList);
      if (c.selected >= 0) {
        // A failed ASSERT returns from this lambda only; the loop then goes on with the next case.
        ASSERT_TRUE(dialog.SelectRows(kList, {c.selected}));
      }
      ASSERT_TRUE(dialog.Click(c.button));
      EXPECT_EQ(Rows(list), c.rows);
      // The selection follows the moved macro to its new row, and the focus goes from the button
      // to the list. A move refused at the edge keeps the row selected and focused too.
      if (c.selected_after >= 0) {
        EXPECT_THAT(list.SelectedRows(), ElementsAre(c.selected_after));
        EXPECT_TRUE(list.IsFocusedRow(c.selected_after));
        EXPECT_EQ(dialog.FocusedId(), kList);
      } else {
        EXPECT_TRUE(list.SelectedRows().empty());
      }
    });
  }
}

TEST_F(AddInDlgTest, ParameterWithoutSelectionAsksForOne) {
  Open(TessaroAddInDlgSetup(), [&](framework::Dialog& dialog) { dialog.Click(kParameter); });
  ASSERT_EQ(boxes_.Boxes().size(), 1u);
  EXPECT_EQ(boxes_.Boxes()[0].text, "Please select Macro of List box.");
  EXPECT_EQ(boxes_.Boxes()[0].caption, "Tessaro");
  EXPECT_EQ(boxes_.Boxes()[0].flags, framework::kMbOk | framework::kMbIconError);
  // This box has no owner and carries the program's name as its caption, unlike the missing-folder
  // box, which belongs to the main window and shows its title.
  EXPECT_EQ(boxes_.Boxes()[0].owner, nullptr);
  EXPECT_TRUE(processes_.StartedProcesses().empty());
}

TEST_F(AddInDlgTest, ParameterOpensTheMacrosIniFileOrSaysItIsMissing) {
  const std::string ini = temp_.WriteFile("product dir/UserMacros/B.ini", "[x]\n");
  // Covers the three outcomes by row: A has no ini file, B has a real one, and C has only a folder
  // with that name.
  temp_.MakeFolder("product dir/UserMacros/C.ini");
  for (const int row : {0, 1, 2}) {
    Open(TessaroAddInDlgSetup(), [&](framework::Dialog& dialog) {
      ASSERT_TRUE(dialog.SelectRows(kList, {row}));
      ASSERT_TRUE(dialog.Click(kParameter));
      // Selection and focus end up on the list whether the editor was started or a message was
      // shown.
      EXPECT_THAT(dialog.ListAt(kList).SelectedRows(), ElementsAre(row));
      EXPECT_TRUE(dialog.ListAt(kList).IsFocusedRow(row));
      EXPECT_EQ(dialog.FocusedId(), kList);
    });
  }
  // Three clicks give one start, for row 1. Rows 0 and 2 end in the two messages checked below.
  ASSERT_EQ(processes_.StartedProcesses().size(), 1u);
  EXPECT_EQ(processes_.StartedProcesses()[0].executable, "editor");
  EXPECT_THAT(processes_.StartedProcesses()[0].arguments, ElementsAre("--new", ini));
  // A folder of that name is no parameter file.
  EXPECT_THAT(boxes_.Texts(),
              ElementsAre("A [A.ini] file does not exist.", "A [C.ini] file does not exist."));
}

TEST_F(AddInDlgTest, OkWritesThePathsOfTheMacroFilesBack) {
  // A file whose extension is not written in lower case keeps the name it has on disk.
  const std::string upper = temp_.WriteFile("product dir/UserMacros/D.SWP", "macro");
  groups_[0].Append(CMacroDisp("D", upper, false));
  groups_[0].Append(CMacroDisp("E", "", true));
  Open(TessaroAddInDlgSetup(), [&](framework::Dialog& dialog) {
    dialog.SelectRows(kList, {0});
    dialog.Click(kDown);
    dialog.Click(framework::kIdOk);
  });
  ASSERT_EQ(groups_[0].MacroList().size(), 5u);
  EXPECT_EQ(groups_[0].MacroList()[0], CMacroDisp("B", folder_ + "/B.swp", false));
  EXPECT_EQ(groups_[0].MacroList()[1], CMacroDisp("A", folder_ + "/A.swp", false));
  EXPECT_EQ(groups_[0].MacroList()[2], CMacroDisp("C", folder_ + "/C.swp", true));
  EXPECT_EQ(groups_[0].MacroList()[3], CMacroDisp("D", upper, false));
  EXPECT_EQ(groups_[0].MacroList()[4], CMacroDisp("E", platform::JoinPath(folder_, "E.swp"), true));
}

TEST_F(AddInDlgTest, MissingMacroFolderShowsTheFolderMessageAndOpensNothing) {
  const struct {
    bool formiva;
    std::string folder;
    std::string text;
  } cases[] = {
      {false, temp_.PathOf("gone"), "A folder does not exist."},
      {false, temp_.WriteFile("file"), "A folder does not exist."},
      {false, "", "A folder does not exist."},
      {true, temp_.PathOf("gone"), "A folder does not exist."},
  };
  for (const auto& c : cases) {
    // The boxes are shared by all cases, so they are cleared to let each case count exactly one
    // message.
    boxes_.Clear();
    resources_.SetOwnModule(c.formiva ? resources::FormivaModule(resources::kEnglish)
                                      : resources::TessaroModule(resources::kEnglish));
    // The cases cover a path that does not exist, a path that is a file, and an empty path. All
    // three count as a missing folder.
    folder_ = c.folder;
    bool handed_back = false;
    // Calls OpenAddInDlg directly instead of Open, because the test has to notice whether groups
    // are handed back.
    const int result = OpenAddInDlg(
        Ports(), c.formiva ? FormivaAddInDlgSetup() : TessaroAddInDlgSetup(), folder_,
        [this] { return groups_; }, &main_window_,
        [&](const std::vector<CMacroGroup>&) { handed_back = true; });
    // Zero tells the caller that no dialog was shown, whereas a dialog closed without OK returns
    // kIdCancel.
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(handed_back);
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.Boxes()[0].text, c.text);
    EXPECT_EQ(boxes_.Boxes()[0].caption, "Tessaro main");
    EXPECT_EQ(boxes_.Boxes()[0].owner, &main_window_);
  }
  EXPECT_EQ(modal_.RunCount(), 0);
}

TEST_F(AddInDlgTest, TextsComeFromTheProgramsResourceModuleWhileTheDialogIsOpen) {
  resources_.SetLanguageLibrary(resources::TessaroModule(resources::kJapanese));
  // With no current module set beforehand, the texts can appear only if opening the dialog selects
  // the module itself. The check after Open shows that the former null value is put back.
  resources_.SetCurrent(nullptr);
  Open(TessaroAddInDlgSetup(), [&](framework::Dialog& dialog) {
    EXPECT_EQ(dialog.ComboAt(kCombo).ItemText(0),
              resources::TessaroModule(resources::kJapanese)->LoadString(155));
  });
  EXPECT_EQ(resources_.Current(), nullptr);
}

// The parametric program's check of the second add-in on OK.
class SecondAddInTest : public AddInDlgTest {
 protected:
  // The base constructor has already filled groups_ with the other program's timings, so they are
  // cleared before this program's are added. Both add-in files share one name and differ only in
  // their folder, which is why the tests tell them apart by path.
  SecondAddInTest() {
    resources_.SetOwnModule(resources::FormivaModule(resources::kEnglish));
    first_ = temp_.WriteFile("product dir/UserMacros/LuvenaAddin.swp", "macro");
    second_ = temp_.WriteFile("product dir/UserMacros/luvenaaddin2/LuvenaAddin.swp", "macro");
    groups_.clear();
    for (const MacroTiming& timing : ParametricMacroTimings()) {
      groups_.emplace_back(timing.id);
    }
    // Timing 0 holds the second add-in switched off, timings 1 and 3 hold it switched on.
    groups_[0].Append(CMacroDisp("LuvenaAddin", first_, false));
    groups_[1].Append(CMacroDisp("A", folder_ + "/A.swp", true));
    // The name is written in lower case on purpose: the check has to recognise it regardless of
    // case, yet pass it on as the group spells it. A, also switched on in this group, must not be
    // run.
    groups_[1].Append(CMacroDisp("luvenaaddin", first_, true));
    groups_[3].Append(CMacroDisp("LuvenaAddin", second_, true));
  }

  // Presses OK; whether the check switched "Create Unfold Drawing" off.
  bool OkClearsUnfoldDrawing() {
    // The callback refers to this local variable, which is fine because Open returns only after
    // the modal run has ended.
    bool cleared = false;
    Open(
        FormivaAddInDlgSetup(), [](framework::Dialog& dialog) { dialog.Click(framework::kIdOk); },
        SecondAddInCheck(cad_, collator_, [&] { cleared = true; }));
    return cleared;
  }

  std::vector<std::string> RunMacroLines() const { return cad_.Lines("CadApplication"); }

  std::string Call(const std::string& path, const std::string& name) const {
    return "CadApplication.RunMacro(" + cad::ValueText(cad::BStr(path)) + ", \"" + name +
           "1\", \"B22F713B_D70C_4149_BFF0_3D00A8225B2C\", 0)";
  }

  // The CAD runs a macro, and answers TRUE, when its file is there: only these stay.
  void KeepMacros(const std::set<std::string>& kept) {
    for (const std::string& macro : {first_, second_}) {
      if (kept.count(macro) == 0) {
        std::filesystem::remove(macro);
      }
    }
  }

  test_support::TestCad cad_;
  platform::Collator collator_{1033};
  std::string first_;
  std::string second_;
};

TEST_F(SecondAddInTest, TheFirstActiveAnswerSwitchesCreateUnfoldDrawingOff) {
  KeepMacros({first_});
  EXPECT_TRUE(OkClearsUnfoldDrawing());
  EXPECT_THAT(RunMacroLines(), ElementsAre(Call(first_, "luvenaaddin")));
}

TEST_F(SecondAddInTest, AFalseAnswerOrAFailedCallTriesTheNextMacro) {
  KeepMacros({second_});
  EXPECT_TRUE(OkClearsUnfoldDrawing());
  EXPECT_THAT(RunMacroLines(),
              ElementsAre(Call(first_, "luvenaaddin"), Call(second_, "LuvenaAddin")));

  cad_.ClearJournal();
  KeepMacros({first_, second_});
  cad_.FailOnCall("CadApplication.RunMacro", 3);
  EXPECT_TRUE(OkClearsUnfoldDrawing());
  EXPECT_EQ(RunMacroLines().size(), 2u);
}

TEST_F(SecondAddInTest, NoAnswerLeavesTheOptionAlone) {
  KeepMacros({});
  EXPECT_FALSE(OkClearsUnfoldDrawing());
  EXPECT_EQ(RunMacroLines().size(), 2u);

  cad_.SimulateNoCad();
  cad_.ClearJournal();
  EXPECT_FALSE(OkClearsUnfoldDrawing());
  EXPECT_TRUE(RunMacroLines().empty());
}

TEST_F(SecondAddInTest, TheCheckSeesTheChoicesMadeInTheDialog) {
  KeepMacros({first_});
  bool cleared = false;
  Open(
      FormivaAddInDlgSetup(),
      [](framework::Dialog& dialog) {
        dialog.ChooseItem(8033, 1);
        dialog.SetRowCheck(8032, 1, false);
        dialog.Click(framework::kIdOk);
      },
      SecondAddInCheck(cad_, collator_, [&] { cleared = true; }));
  EXPECT_FALSE(cleared);
  EXPECT_THAT(RunMacroLines(), ElementsAre(Call(second_, "LuvenaAddin")));
}

}  // namespace
