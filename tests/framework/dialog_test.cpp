#include "framework/dialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/support/native_path.h"
#include "tests/support/virtual_clock.h"

namespace {

using namespace framework;

constexpr std::uint32_t kTab = kStyleTabStop;

// A small window with the kinds of control the programs use, in tab order.
DialogTemplate SampleTemplate() {
  // The order of this list is the tab order, and the tests address controls by the ids given here.
  // A non-zero number after the text is a string id to resolve. Control 23 starts a new group,
  // which closes the radio group 20 to 22. Changing a style or a position here shifts the expected
  // lists in several tests.
  DialogTemplate dialog;
  dialog.id = 500;
  dialog.caption_string_id = 900;
  dialog.caption = "fallback caption";
  dialog.controls = {
      {10, ControlKind::kLabel, "Target Folder", 0, 0, 0, 50, 9, kStyleNone},
      {11, ControlKind::kComboBox, "", 0, 0, 0, 200, 14, kTab},
      {12, ControlKind::kButton, "Refer", 901, 0, 0, 30, 14, kTab},
      {13, ControlKind::kCheckBox, "Fix save folder", 0, 0, 0, 90, 14, kTab},
      {14, ControlKind::kEdit, "", 0, 0, 0, 90, 14, kTab | kStyleDisabled},
      {15, ControlKind::kEdit, "15", 0, 0, 0, 30, 14, kTab},
      {16, ControlKind::kCheckBox, "Start Timer", 0, 0, 0, 50, 14, kTab | kStylePushLike},
      {20, ControlKind::kRadioButton, "All Files", 0, 0, 0, 50, 14, kTab | kStyleGroup},
      {21, ControlKind::kRadioButton, "Exclude", 0, 0, 0, 50, 14, kStyleNone},
      {22, ControlKind::kRadioButton, "Include", 0, 0, 0, 50, 14, kStyleNone},
      {23, ControlKind::kEdit, "", 0, 0, 0, 50, 14, kTab | kStyleGroup | kStyleHidden},
      {30, ControlKind::kListView, "", 0, 0, 0, 200, 100,
       kTab | kStyleReport | kStyleCheckBoxes | kStyleFullRowSelect},
      {31, ControlKind::kComboBox, "", 0, 0, 0, 30, 14, kTab | kStyleDropDownList | kStyleSorted},
      {32, ControlKind::kEdit, "30", 0, 0, 0, 20, 14, kTab},
      {33, ControlKind::kUpDown, "", 0, 0, 0, 9, 14, kStyleNone},
      {34, ControlKind::kPicture, "", 0, 0, 0, 20, 14, kStyleBorder},
      {0, ControlKind::kGroupBox, "Timer", 0, 0, 0, 100, 50, kStyleNone},
      {40, ControlKind::kButton, "Close", 0, 0, 0, 50, 14, kTab},
  };
  return dialog;
}

// Knows only ids 900 and 901; for another id it returns nullopt, which tells the dialog that there
// is no such string.
StringResolver Strings() {
  return [](int id) -> std::optional<std::string> {
    static const std::map<int, std::string> kTable = {{900, "Tessaro"}, {901, "Refer"}};
    const auto found = kTable.find(id);
    if (found == kTable.end()) {
      return std::nullopt;
    }
    return found->second;
  };
}

// The member order matters: the loop refers to the clock and the dialog to the loop, so each must
// be constructed before, and destroyed after, the one that uses it.
class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dialog_.Create(SampleTemplate(), Strings()));
    // Gives the radio group a checked button from the start, so that it has a defined tab stop and
    // a later click on 22 has something to clear.
    dialog_.ButtonAt(20).SetCheck(true);
  }
  void Log(const std::string& what) { log_.push_back(what); }

  test_support::VirtualClock clock_;
  MessageLoop loop_{clock_};
  Dialog dialog_{loop_};
  std::vector<std::string> log_;
};

TEST_F(DialogTest, CreatesControlsFromTheTemplateWithResolvedTexts) {
  // The resolved string 900 wins over the caption written in the template, whereas control 15,
  // with string id 0, keeps its literal text.
  EXPECT_EQ(dialog_.Title(), "Tessaro");
  EXPECT_EQ(dialog_.ItemText(12), "Refer");
  EXPECT_EQ(dialog_.ItemText(15), "15");
  EXPECT_FALSE(dialog_.IsItemEnabled(14));
  EXPECT_FALSE(dialog_.IsItemVisible(23));
  EXPECT_TRUE(dialog_.ButtonAt(16).IsPushLike());
  EXPECT_TRUE(dialog_.ComboAt(31).IsDropDownList());
  // Control 12 is a button, so asking for it as an Edit fails in two ways: Find gives null for
  // callers that can cope, and EditAt throws for those that rely on the control.
  EXPECT_EQ(dialog_.Find<Edit>(12), nullptr);
  EXPECT_THROW(dialog_.EditAt(12), std::out_of_range);
  EXPECT_FALSE(dialog_.IsVisible());
  // The first tab stop has the focus once the dialog is up.
  EXPECT_EQ(dialog_.FocusedId(), 11);
}

TEST_F(DialogTest, TabOrderSkipsDisabledHiddenAndNonTabStops) {
  // Of the radio group only 20 appears, since 21 and 22 carry no tab stop; 14 is missing because
  // it is disabled and 23 because it is hidden. The order is worked out from the current state, so
  // enabling and showing those two puts them back in their template positions.
  EXPECT_EQ(dialog_.TabOrder(), (std::vector<int>{11, 12, 13, 15, 16, 20, 30, 31, 32, 40}));
  dialog_.EnableItem(14, true);
  dialog_.ShowItem(23, true);
  EXPECT_EQ(dialog_.TabOrder(), (std::vector<int>{11, 12, 13, 14, 15, 16, 20, 23, 30, 31, 32, 40}));
}

TEST_F(DialogTest, TabAndShiftTabMoveFocusAndSelectTheWholeTextOfAnEdit) {
  ASSERT_TRUE(dialog_.SetFocus(13));
  // Collapses the selection first, so that the whole-text selection checked below can only come
  // from tabbing into the field.
  dialog_.EditAt(15).SetSelection(1, 1);
  ASSERT_TRUE(dialog_.PressKey(13, Key::kTab));
  EXPECT_EQ(dialog_.FocusedId(), 15);  // the disabled field 14 is skipped
  EXPECT_TRUE(dialog_.EditAt(15).IsWholeTextSelected());
  EXPECT_EQ(dialog_.EditAt(15).SelectedText(), "15");
  ASSERT_TRUE(dialog_.PressKey(15, Key::kShiftTab));
  EXPECT_EQ(dialog_.FocusedId(), 13);
  // Wraps around at the end.
  ASSERT_TRUE(dialog_.PressKey(40, Key::kTab));
  EXPECT_EQ(dialog_.FocusedId(), 11);
}

TEST_F(DialogTest, TabLandsOnTheCheckedButtonOfARadioGroup) {
  // Checking 22 clears 20, which SetUp had checked. Tab from 16 then goes to 22 although 22 has no
  // tab stop style, because the checked button stands for its group.
  dialog_.Click(22);
  EXPECT_FALSE(dialog_.IsChecked(20));
  EXPECT_TRUE(dialog_.IsChecked(22));
  dialog_.SetFocus(16);
  dialog_.PressKey(16, Key::kTab);
  EXPECT_EQ(dialog_.FocusedId(), 22);
}

TEST_F(DialogTest, EnterInAFieldRunsItsHandlerThenTheDefaultCommand) {
  // A key handler returns whether it has dealt with the key. False lets Enter go on to the default
  // command, so "validate" is logged before "ok"; Escape takes the same route to Cancel. As both
  // commands have handlers here, neither ends the dialog.
  dialog_.OnKey(11, Key::kEnter, [this] {
    Log("validate " + dialog_.ItemText(11));
    return false;  // normal processing follows
  });
  dialog_.OnClick(kIdOk, [this] { Log("ok"); });
  dialog_.OnClick(kIdCancel, [this] { Log("cancel"); });
  ASSERT_TRUE(dialog_.TypeText(11, "/data/jobs"));
  ASSERT_TRUE(dialog_.PressKey(11, Key::kEnter));
  ASSERT_TRUE(dialog_.PressKey(15, Key::kEscape));
  EXPECT_EQ(log_, (std::vector<std::string>{"validate /data/jobs", "ok", "cancel"}));
  EXPECT_FALSE(dialog_.IsEnded());
}

TEST_F(DialogTest, WithoutHandlersEnterAndEscapeEndTheDialog) {
  dialog_.PressKey(15, Key::kEscape);
  EXPECT_TRUE(dialog_.IsEnded());
  EXPECT_EQ(dialog_.Result(), kIdCancel);
}

TEST_F(DialogTest, LeavingAFieldRaisesKillFocusAndAFailedCheckCancelsTheClick) {
  // The check runs while focus is leaving the field, before the click on 40 is delivered. Putting
  // the focus back from inside the handler makes Click return false, so the first attempt logs
  // "kill 15" but no "close". With "20" in the field, the second attempt logs both.
  dialog_.OnKillFocus(15, [this] {
    Log("kill 15");
    if (dialog_.ItemText(15).empty()) {
      dialog_.SetFocus(15);  // a check that fails puts the focus back
    }
  });
  dialog_.OnClick(40, [this] { Log("close"); });
  dialog_.TypeText(15, "");
  EXPECT_FALSE(dialog_.Click(40));
  EXPECT_EQ(dialog_.FocusedId(), 15);
  dialog_.TypeText(15, "20");
  EXPECT_TRUE(dialog_.Click(40));
  EXPECT_EQ(log_, (std::vector<std::string>{"kill 15", "kill 15", "close"}));
  // Control 40 took the focus with the successful click; dropping it leaves id 0, meaning that no
  // control has the focus.
  EXPECT_TRUE(dialog_.KillFocus(40));
  EXPECT_EQ(dialog_.FocusedId(), 0);
}

TEST_F(DialogTest, CheckBoxesToggleAndDisabledControlsIgnoreTheUser) {
  int clicks = 0;
  dialog_.OnClick(16, [&] { ++clicks; });
  EXPECT_TRUE(dialog_.Click(16));
  EXPECT_TRUE(dialog_.IsChecked(16));
  EXPECT_TRUE(dialog_.Click(16));
  EXPECT_FALSE(dialog_.IsChecked(16));
  dialog_.EnableItem(16, false);
  EXPECT_FALSE(dialog_.Click(16));
  // Only the two accepted clicks count. A disabled control and a disabled window both refuse input
  // before the handler is reached.
  EXPECT_EQ(clicks, 2);
  dialog_.EnableItem(16, true);
  dialog_.EnableWindow(false);
  EXPECT_FALSE(dialog_.Click(16));
  EXPECT_FALSE(dialog_.TypeText(15, "1"));
  EXPECT_EQ(clicks, 2);
}

TEST_F(DialogTest, TypingRaisesChangeButCodeDoesNot) {
  dialog_.OnChange(11, [this] { Log("change " + dialog_.ItemText(11)); });
  // Setting the text from code stays silent, so a change handler may write to its own field
  // without calling itself again.
  dialog_.SetItemText(11, "/a");
  dialog_.TypeText(11, "/b");
  EXPECT_EQ(log_, (std::vector<std::string>{"change /b"}));
}

TEST_F(DialogTest, ComboWithEditKeepsHistoryOrderAndFindsCaseInsensitively) {
  ComboBox& combo = dialog_.ComboAt(11);
  EXPECT_EQ(combo.AddString("/b"), 0);
  EXPECT_EQ(combo.AddString("/a"), 1);  // unsorted: at the end
  // The list is now /C, /b, /a. The search for "/c" therefore finds row 0 regardless of case, and
  // row 2 is /a; row 3 does not exist and cannot be chosen.
  EXPECT_EQ(combo.InsertString(0, "/C"), 0);
  EXPECT_EQ(combo.FindStringExact(-1, "/c"), 0);
  EXPECT_EQ(combo.FindStringExact(-1, "/x"), -1);
  dialog_.OnSelChange(
      11, [&] { Log("chose " + combo.Text() + " at " + std::to_string(combo.CurSel())); });
  EXPECT_TRUE(dialog_.ChooseItem(11, 2));
  EXPECT_FALSE(dialog_.ChooseItem(11, 3));
  EXPECT_EQ(log_, (std::vector<std::string>{"chose /a at 2"}));
  // DeleteString returns the number of items left. The selection follows its item, so /a moves
  // from index 2 to 1 and its text stays.
  EXPECT_EQ(combo.DeleteString(0), 2);
  EXPECT_EQ(combo.CurSel(), 1);
  EXPECT_EQ(combo.Text(), "/a");
}

TEST_F(DialogTest, SortedDropDownListInsertsInOrderAndShowsOnlyItsItems) {
  ComboBox& hours = dialog_.ComboAt(31);
  for (const char* text : {"10", "02", "23", "00"}) {
    hours.AddString(text);
  }
  EXPECT_EQ(hours.Items(), (std::vector<std::string>{"00", "02", "10", "23"}));
  // In a drop-down list, setting the text means selecting the matching item: "10" is index 2 of
  // the sorted hours. A text without a match clears the selection and shows nothing.
  hours.SetText("10");
  EXPECT_EQ(hours.CurSel(), 2);
  hours.SetText("99");
  EXPECT_EQ(hours.CurSel(), -1);
  EXPECT_EQ(hours.Text(), "");
  EXPECT_FALSE(dialog_.TypeText(31, "05"));  // no edit field to type in
}

TEST_F(DialogTest, ListViewInsertsAtPositionsAndSortsByItemData) {
  ListView& list = dialog_.ListAt(30);
  list.InsertColumn(0, "File name", 130);
  list.InsertColumn(1, "Date", 60);
  EXPECT_EQ(list.InsertItem(0, "b.igs", 2), 0);
  EXPECT_EQ(list.InsertItem(0, "a.igs", 1), 0);
  EXPECT_EQ(list.InsertItem(99, "c.igs", 3), 2);  // past the end: appended
  // The rows are now a, d, b, c, with item data 1, 0, 2, 3, so the date set next belongs to d.
  EXPECT_EQ(list.InsertItem(1, "d.igs", 0), 1);
  list.SetItemText(1, 1, "2024/1/5 9:00");
  EXPECT_EQ(list.ItemText(1, 1), "2024/1/5 9:00");
  EXPECT_EQ(list.ItemText(0, 0), "a.igs");
  EXPECT_EQ(list.ItemText(9, 0), "");

  // The comparator receives the item data of two rows, not their indexes. This one sorts in
  // descending order, 3, 2, 1, 0, which moves d and its date to row 3.
  list.SortItems([](std::uint32_t a, std::uint32_t b) { return a < b ? 1 : (a > b ? -1 : 0); });
  std::vector<std::string> names;
  for (int row = 0; row < list.ItemCount(); ++row) {
    names.push_back(list.ItemText(row, 0));
  }
  EXPECT_EQ(names, (std::vector<std::string>{"c.igs", "b.igs", "a.igs", "d.igs"}));
  EXPECT_EQ(list.ItemText(3, 1), "2024/1/5 9:00");  // texts travel with their row
  EXPECT_TRUE(list.DeleteAllItems());
  EXPECT_EQ(list.ItemCount(), 0);
}

TEST_F(DialogTest, SortedListViewInsertsInTextOrder) {
  DialogTemplate definition;
  definition.controls = {{1, ControlKind::kListView, "", 0, 0, 0, 10, 10,
                          kStyleReport | kStyleSorted | kStyleSingleSelection}};
  Dialog dialog;
  // The null resolver is enough because this template names no string ids.
  ASSERT_TRUE(dialog.Create(definition, nullptr));
  ListView& list = dialog.ListAt(1);
  list.InsertColumn(0, "Name", 100);
  // The requested position 0 is ignored in a sorted list, and the returned index is the real one.
  // Case does not count: the result is alpha, beta, Charlie, Delta, where a plain byte comparison
  // would put the capitals first.
  EXPECT_EQ(list.InsertItem(0, "beta"), 0);
  EXPECT_EQ(list.InsertItem(0, "Delta"), 1);
  EXPECT_EQ(list.InsertItem(0, "alpha"), 0);
  EXPECT_EQ(list.InsertItem(0, "Charlie"), 2);
  list.SetSelected(0, true);
  list.SetSelected(2, true);  // single selection: row 0 loses it
  EXPECT_EQ(list.SelectedRows(), (std::vector<int>{2}));
}

TEST_F(DialogTest, RowChangesNotifyForUserAndProgramAlike) {
  ListView& list = dialog_.ListAt(30);
  list.InsertColumn(0, "Name", 100);
  list.InsertItem(0, "first");
  list.InsertItem(1, "second");
  dialog_.OnItemChanged(30, [&](const ListItemChange& change) {
    Log("row " + std::to_string(change.row) + (change.CheckChanged() ? " check" : "") +
        (change.SelectionChanged() ? " select" : ""));
    // A rule that keeps row 1 switched on.
    if (change.row == 1 && change.CheckChanged() && !change.checked) {
      // Runs inside the notification it answers, so the list must allow changes from its own
      // handler. The nested notification reports the row as checked, which fails the condition
      // above and stops the recursion.
      list.SetCheck(1, true);
    }
  });
  EXPECT_TRUE(dialog_.SetRowCheck(30, 1, true));
  list.SetCheck(0, true);
  list.SetCheck(0, true);  // no change, no notification
  dialog_.SetRowCheck(30, 1, false);
  EXPECT_TRUE(list.IsChecked(1));
  EXPECT_TRUE(dialog_.SelectRows(30, {0, 1}));
  EXPECT_EQ(dialog_.FocusedId(), 30);
  EXPECT_EQ(list.SelectedRows(), (std::vector<int>{0, 1}));
  EXPECT_TRUE(list.IsFocusedRow(1));
  // Switching row 1 off gives two "row 1 check" entries, one for the user's change and one for the
  // handler's correction. The last entry, "row 1", is a notification with neither a check nor a
  // selection change.
  EXPECT_EQ(log_,
            (std::vector<std::string>{"row 1 check", "row 0 check", "row 1 check", "row 1 check",
                                      "row 0 select", "row 1 select", "row 1"}));
}

TEST_F(DialogTest, ListViewTakesRowsInBulkAndSortsByKeysMadeOnce) {
  ListView& list = dialog_.ListAt(30);
  list.InsertColumn(0, "Name", 100);
  list.InsertColumn(1, "Date", 60);
  list.InsertItem(0, "old");
  list.SetSelected(0, true);
  dialog_.OnItemChanged(30, [&](const ListItemChange& change) {
    Log("row " + std::to_string(change.row) + (change.checked ? " on" : " off"));
  });
  // The first row passes two more true flags than the others, yet ends up neither selected nor
  // focused. The unchecked row 1 raises no notification.
  list.ReplaceAllItems({{{"b"}, 2, true, true, true}, {{"a", "x"}, 1, false}, {{"c"}, 3, true}});
  // Checked rows are told as checks after insertion; selection and focus start clear.
  EXPECT_EQ(log_, (std::vector<std::string>{"row 0 on", "row 2 on"}));
  EXPECT_EQ(list.ItemCount(), 3);
  EXPECT_TRUE(list.SelectedRows().empty());
  EXPECT_FALSE(list.IsFocusedRow(0));
  EXPECT_EQ(list.ItemText(1, 1), "x");
  EXPECT_TRUE(list.SetItemText(0, 1, "y"));  // every row has a text per column

  // Equal keys keep their order either way.
  list.SortItemsByKeys({"k", "j", "k"}, false);
  EXPECT_EQ((std::vector<std::uint32_t>{list.ItemData(0), list.ItemData(1), list.ItemData(2)}),
            (std::vector<std::uint32_t>{1, 2, 3}));
  // True sorts in descending order. The keys now go to rows 1, 2, 3; the two "k" rows come first
  // and stay in the order 2, 3, where reversing an ascending sort would have swapped them.
  list.SortItemsByKeys({"j", "k", "k"}, true);
  EXPECT_EQ((std::vector<std::uint32_t>{list.ItemData(0), list.ItemData(1), list.ItemData(2)}),
            (std::vector<std::uint32_t>{2, 3, 1}));
  // Keys that do not fit the rows change nothing.
  list.SortItemsByKeys({"a"}, false);
  EXPECT_EQ(list.ItemData(0), 2u);
}

TEST_F(DialogTest, RowsWithoutTextsShowTheTextsOfTheirNumbers) {
  ListView& list = dialog_.ListAt(30);
  list.InsertColumn(0, "Name", 100);
  list.InsertColumn(1, "Date", 60);
  const std::vector<std::vector<std::string>> records = {{"a", "d1"}, {"b", ""}, {"c", "d3"}};
  list.SetRowTextSource([&records](std::uint32_t number, int column) -> const std::string* {
    if (number >= records.size() || records[number][static_cast<std::size_t>(column)].empty()) {
      return nullptr;
    }
    return &records[number][static_cast<std::size_t>(column)];
  });
  ListItem first;
  first.data = 2;
  ListItem second;
  second.data = 0;
  ListItem own;
  own.texts = {"own"};
  own.data = 1;
  ListItem nowhere;
  nowhere.data = 9;
  list.ReplaceAllItems({first, second, own, nowhere});
  EXPECT_EQ(list.ItemText(0, 0), "c");
  EXPECT_EQ(list.ItemText(0, 1), "d3");
  EXPECT_EQ(list.ItemText(1, 0), "a");
  EXPECT_EQ(list.ItemText(0, 2), "");  // past the columns
  EXPECT_EQ(list.ItemText(2, 0), "own");
  EXPECT_EQ(list.ItemText(2, 1), "");  // a row with texts of its own keeps to them
  EXPECT_EQ(list.ItemText(3, 0), "");  // a number the source does not know
  EXPECT_EQ(list.TextOf(list.Items()[1], 1), "d1");

  // A text set on such a row keeps the others as they were shown.
  EXPECT_TRUE(list.SetItemText(0, 1, "changed"));
  EXPECT_EQ(list.ItemText(0, 0), "c");
  EXPECT_EQ(list.ItemText(0, 1), "changed");
  EXPECT_EQ(list.Items()[0].texts.size(), 2u);
}

TEST_F(DialogTest, ASortedListInsertsAmongRowsThatShowTheirNumbersTexts) {
  DialogTemplate definition;
  definition.controls = {
      {1, ControlKind::kListView, "", 0, 0, 0, 10, 10, kStyleReport | kStyleSorted}};
  Dialog dialog;
  ASSERT_TRUE(dialog.Create(definition, nullptr));
  ListView& list = dialog.ListAt(1);
  list.InsertColumn(0, "Name", 100);
  const std::vector<std::string> names = {"b", "d"};
  list.SetRowTextSource([&names](std::uint32_t number, int) { return &names[number]; });
  ListItem b;
  b.data = 0;
  ListItem d;
  d.data = 1;
  list.ReplaceAllItems({b, d});
  EXPECT_EQ(list.InsertItem(0, "c"), 1);
  EXPECT_EQ(list.InsertItem(0, "e"), 3);
  EXPECT_EQ(list.ItemText(1, 0), "c");
}

TEST_F(DialogTest, ColumnHeaderClicksReachTheHandler) {
  ListView& list = dialog_.ListAt(30);
  list.InsertColumn(0, "File name", 130);
  list.InsertColumn(1, "Date", 60);
  dialog_.OnColumnClick(30, [&](int column) {
    Log("column " + std::to_string(column));
    list.SetColumnImage(column, 1);
  });
  EXPECT_TRUE(dialog_.ClickColumnHeader(30, 1));
  // The list has only columns 0 and 1, so a click on column 2 is refused and the handler is not
  // called.
  EXPECT_FALSE(dialog_.ClickColumnHeader(30, 2));
  EXPECT_EQ(log_, (std::vector<std::string>{"column 1"}));
  EXPECT_EQ(list.Column(1).image, 1);
  EXPECT_EQ(list.Column(0).image, -1);
}

TEST_F(DialogTest, UpDownStepsWithinItsRangeUnlessTheHandlerRefuses) {
  UpDown& spin = dialog_.UpDownAt(33);
  spin.SetRange(0, 999);
  spin.SetBuddy(32);
  spin.SetPosition(998);
  EXPECT_TRUE(dialog_.StepUpDown(33, 1));
  // The step from 999 still returns true, but the position stays at the upper limit and the buddy
  // field 32 shows the same value.
  EXPECT_TRUE(dialog_.StepUpDown(33, 1));
  EXPECT_EQ(spin.Position(), 999);
  EXPECT_EQ(dialog_.ItemText(32), "999");
  // The handler is asked before the position moves; returning false keeps it at 999.
  dialog_.OnDeltaPos(33, [&](int delta) {
    Log("delta " + std::to_string(delta));
    return false;
  });
  dialog_.StepUpDown(33, -1);
  EXPECT_EQ(spin.Position(), 999);
  EXPECT_EQ(log_, (std::vector<std::string>{"delta -1"}));
}

TEST_F(DialogTest, DroppedFilesOnlyWhenTheWindowAcceptsThem) {
  std::vector<std::string> dropped;
  dialog_.OnDropFiles([&](const std::vector<std::string>& paths) { dropped = paths; });
  const std::vector<std::string> paths = {test_support::RootedPath("tmp/a.igs"),
                                          test_support::RootedPath("tmp/b.stp")};
  EXPECT_FALSE(dialog_.DropFiles({paths[0]}));
  dialog_.DragAcceptFiles(true);
  EXPECT_TRUE(dialog_.DropFiles(paths));
  EXPECT_EQ(dropped, paths);
}

TEST_F(DialogTest, DroppedRelativePathsArriveAbsolute) {
  std::vector<std::string> dropped;
  dialog_.OnDropFiles([&](const std::vector<std::string>& paths) { dropped = paths; });
  dialog_.DragAcceptFiles(true);
  const std::string relative = test_support::NativePath("parts/a.igs");
  ASSERT_TRUE(dialog_.DropFiles({relative}));
  EXPECT_EQ(dropped,
            (std::vector<std::string>{(std::filesystem::current_path() / relative).string()}));
}

TEST_F(DialogTest, SystemCommandsHaveDefaultsThatAHandlerCanKeep) {
  dialog_.ShowWindow(ShowState::kNormal);
  dialog_.SystemCommand(kSysCommandMinimize);
  EXPECT_TRUE(dialog_.IsMinimized());
  // Once set, this handler takes the place of the default action and must call DefaultSysCommand
  // itself. Doing so first means the window is already restored when "restored" is logged.
  dialog_.OnSysCommand([this](int command) {
    dialog_.DefaultSysCommand(command);
    if (command == kSysCommandRestore) {
      Log("restored");
    }
    if (command == kSysCommandClose) {
      Log("close");
    }
  });
  dialog_.SystemCommand(kSysCommandRestore);
  EXPECT_FALSE(dialog_.IsMinimized());
  // The default close action goes through the Cancel command, so an empty Cancel handler is enough
  // to keep the dialog open.
  dialog_.OnClick(kIdCancel, [] {});  // the main windows ignore Cancel
  dialog_.SystemCommand(kSysCommandClose);
  EXPECT_FALSE(dialog_.IsEnded());
  EXPECT_EQ(log_, (std::vector<std::string>{"restored", "close"}));
}

// What the window asks of the window system reaches the front end that shows it, in order.
TEST_F(DialogTest, WindowOrderRequestsReachTheFrontEnd) {
  std::vector<WindowRequest> requests;
  dialog_.SetWindowRequestHandler([&](WindowRequest request) { requests.push_back(request); });
  dialog_.ShowWindow(ShowState::kNormal);
  dialog_.RestoreOrBringToFront();  // a normal window comes to the front
  dialog_.SendToBottom();
  dialog_.ShowWindow(ShowState::kMinimized);
  dialog_.RestoreOrBringToFront();  // a minimised one is restored

  EXPECT_EQ(requests,
            (std::vector<WindowRequest>{WindowRequest::kShowState, WindowRequest::kBringToFront,
                                        WindowRequest::kSendToBottom, WindowRequest::kShowState,
                                        WindowRequest::kShowState}));
  EXPECT_FALSE(dialog_.IsMinimized());
  EXPECT_EQ(dialog_.TimesBroughtToFront(), 1);
  EXPECT_EQ(dialog_.TimesSentToBottom(), 1);
}

TEST_F(DialogTest, TimersReachTheDialogAndDieWithIt) {
  std::vector<int> fired;
  {
    Dialog window(loop_);
    ASSERT_TRUE(window.Create(SampleTemplate(), Strings()));
    window.OnTimer([&](int id) {
      fired.push_back(id);
      // Stopping a timer from within its own callback must work; here it leaves one entry per
      // timer, with the zero-delay timer 1 ahead of timer 2 at 15 seconds.
      window.KillTimer(id);
    });
    window.SetTimer(1, 0);
    window.SetTimer(2, 15'000);
    loop_.RunFor(15'000);
    EXPECT_EQ(fired, (std::vector<int>{1, 2}));
    // Left running on purpose when the scope ends. The loop outlives the window and then passes
    // the timer's due time, so a timer that survived would call into a destroyed dialog and add a
    // third entry.
    window.SetTimer(2, 15'000);
  }
  loop_.RunFor(30'000);
  EXPECT_EQ(fired, (std::vector<int>{1, 2}));
  EXPECT_FALSE(Dialog().SetTimer(1, 10));  // no loop, no timers
}

class FailingInit : public Dialog {
 protected:
  bool OnInitDialog() override { return false; }
};

TEST_F(DialogTest, FailedInitialisationLeavesNoControls) {
  FailingInit dialog;
  // When OnInitDialog returns false, Create fails and also takes back the controls it had made
  // from the template, so looking up control 11 gives null.
  EXPECT_FALSE(dialog.Create(SampleTemplate(), Strings()));
  EXPECT_FALSE(dialog.IsCreated());
  EXPECT_EQ(dialog.FindControl(11), nullptr);
}

}  // namespace
