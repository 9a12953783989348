// Setting the window up: its controls and their values when it opens, and what it asks of the
// add-in.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/message_boxes.h"
#include "tests/parametric/engine/another_program_run.h"
#include "tests/parametric/window/window_fixture.h"

namespace {

namespace ids = formiva_ids;

using ::testing::ElementsAre;

using WindowSetupTest = WindowFixture;

// Opens the window with no target folder or settings prepared, so these are the built-in defaults.
TEST_F(WindowSetupTest, OpensWithTheValuesOfItsControls) {
  const auto window = NewWindow();
  EXPECT_EQ(window->Title(), "Formiva");
  EXPECT_EQ(window->ItemText(ids::kInterval), "30");
  EXPECT_EQ(window->ItemText(ids::kHour), "00");
  EXPECT_EQ(window->ItemText(ids::kMinute), "00");
  EXPECT_EQ(window->ComboAt(ids::kHour).Count(), 24);
  // Row 59 reads "59": row index and value agree, so an index can be used as the hour or minute.
  EXPECT_EQ(window->ComboAt(ids::kMinute).ItemText(59), "59");
  EXPECT_EQ(window->UpDownAt(ids::kIntervalSpin).Upper(), 999);
  EXPECT_TRUE(window->IsChecked(ids::kFixedInterval));
  for (const int id :
       {ids::kTimeOfDayMode, ids::kSubFolder, ids::kModelFolder, ids::kSaveFolder,
        ids::kCreateUnfoldDrawing, ids::kLargeAssemblyMode, ids::kDeleteExcelFiles,
        ids::kErrExcelRemain, ids::kProcessBackground, ids::kTargetListDefaultCheck}) {
    EXPECT_FALSE(window->IsChecked(id)) << id;
  }
  // Enabling follows the checks.
  EXPECT_TRUE(window->IsItemEnabled(ids::kInterval));
  EXPECT_TRUE(window->IsItemEnabled(ids::kIntervalSpin));
  EXPECT_FALSE(window->IsItemEnabled(ids::kHour));
  EXPECT_FALSE(window->IsItemEnabled(ids::kMinute));
  EXPECT_FALSE(window->IsItemEnabled(ids::kModelFolderName));
  EXPECT_FALSE(window->IsItemEnabled(ids::kReferSave));
  EXPECT_FALSE(window->IsItemEnabled(ids::kErrExcelRemain));
  EXPECT_TRUE(window->IsItemVisible(ids::kCreateUnfoldDrawing));

  // The exchanged values already match the controls after opening, before the user has touched
  // anything.
  const FormivaExchangedValues& values = window->ExchangedValues();
  EXPECT_EQ(values.interval, "30");
  EXPECT_EQ(values.hour, "00");
  EXPECT_EQ(values.minute, "00");
  EXPECT_EQ(values.model_folder, "");
  EXPECT_FALSE(values.list_default_check);

  EXPECT_THAT(window->SystemMenuItems(),
              ElementsAre(std::pair<int, std::string>{16, "About  Formiva..."}));

  const framework::ListView& list = List(*window);
  EXPECT_TRUE(list.HasCheckBoxes());
  ASSERT_EQ(list.ColumnCount(), 4);
  const char* captions[] = {"File name", "Result", "Date", "Path"};
  const int widths[] = {130, 130, 60, 130};
  // The header images show the sorting: 0 for the ascending sort column and 2 for a column not
  // sorted by. Image 1, descending, appears only after a header click.
  const int images[] = {0, 2, 2, 2};
  for (int column = 0; column < 4; ++column) {
    EXPECT_EQ(list.Column(column).title, captions[column]);
    EXPECT_EQ(list.Column(column).width, widths[column]);
    EXPECT_EQ(list.Column(column).image, images[column]);
  }
  // There are three direction flags for four columns, because Date and Path share one.
  const CFormivaDlg::SortState& sort = window->Sort();
  EXPECT_EQ(sort.column, 0);
  EXPECT_TRUE(sort.name_ascending && sort.result_ascending && sort.date_path_ascending);
}

TEST_F(WindowSetupTest, TheLastTargetFolderLeadsTheSortedHistory) {
  const std::string job = WriteSettings("job", "[Setting]\nSubFolder=1\nTimerInterval=12\n");
  WriteWorkbooks("job", {"b.xls", "a.xlsx"});
  // Slot 3 is left empty on purpose: "/mid" in slot 4 must still be read. The last folder stays in
  // front and appears once, while the others follow sorted and not in slot order.
  cad_.Memory().parametric = {job, {{0, job}, {1, "/zeta"}, {2, "/alpha"}, {4, "/mid"}}};
  // The general text of the last run, one that another program made without workbooks.
  ExecuteAsAnotherProgram(cad_);

  const auto window = NewWindow();
  // All of this is read while the window is being created, so the folder, the add-in's memory and
  // the earlier run have to be in place before NewWindow.
  EXPECT_THAT(window->FolderHistory(), ElementsAre(job, "/alpha", "/mid", "/zeta"));
  EXPECT_EQ(window->ItemText(ids::kTargetFolder), job);
  EXPECT_EQ(window->ExchangedValues().target_folder, job);
  EXPECT_TRUE(window->IsChecked(ids::kSubFolder));
  EXPECT_EQ(window->ExchangedValues().interval, "12");
  EXPECT_THAT(Column(*window, 0), ElementsAre("a.xlsx", "b.xls"));
  // Neither workbook has a result of its own, so both rows show the general text.
  EXPECT_THAT(Column(*window, 1), ElementsAre("No workbook was given.", "No workbook was given."));
  EXPECT_THAT(Column(*window, 3), ElementsAre(job, job));
  EXPECT_TRUE(message_boxes_.Boxes().empty());
}

// Hiding the control affects only what is seen. The check that the settings file put there
// remains, so the option still counts as chosen.
TEST_F(WindowSetupTest, TheAddInCanHideCreateUnfoldDrawingWhichStaysSet) {
  const std::string job = WriteSettings("job", "[Setting]\nExcuteBatchUnfold=1\n");
  cad_.Memory().parametric.target_folder = job;
  cad_.Scenario().unfold_drawing_hidden = 1;
  const auto window = NewWindow();
  EXPECT_FALSE(window->IsItemVisible(ids::kCreateUnfoldDrawing));
  EXPECT_TRUE(window->IsChecked(ids::kCreateUnfoldDrawing));
}

TEST_F(WindowSetupTest, WithoutAProductFolderTheFirstRefreshWaitsAndWarns) {
  // Declared before the window and so destroyed after it, as the window's ports are made from this
  // object.
  platform::Ambrel no_key{test_support::ProductConfigIn(temp_, FormivaFolders(false))};
  CFormivaDlg window(loop_, PortsWith(no_key));
  // The wait passes on the virtual clock, so the test measures 10,000 ticks without taking ten
  // real seconds.
  const std::uint64_t before = clock_.Ticks();
  ASSERT_TRUE(window.CreateMainWindow());
  EXPECT_EQ(clock_.Ticks() - before, 10000u);
  ASSERT_EQ(message_boxes_.Boxes().size(), 1u);
  const auto& box = message_boxes_.Boxes()[0];
  EXPECT_EQ(box.text, "The target folder doesn't exist.");
  EXPECT_EQ(box.caption, "Korvane");
  EXPECT_EQ(box.flags, framework::kMbOk | framework::kMbIconError);
  // The box belongs to the main window, although it appears while that window is still being
  // created.
  EXPECT_EQ(box.owner, &window);
  // The empty entry left the history.
  EXPECT_TRUE(window.FolderHistory().empty());
  // The focus lands in the target box, where the user can enter another folder.
  EXPECT_EQ(window.FocusedId(), ids::kTargetFolder);
}

// Creation still reports success here; NewWindow expects that. The failure shows only in the
// message and the request to end.
TEST_F(WindowSetupTest, AnUnreachableAddInShowsMessage304OnceAndEndsTheProgram) {
  cad_.SimulateNoCad();
  const auto window = NewWindow();
  // Comparing the whole list also proves that the message appears only once, even if several calls
  // to the add-in fail.
  EXPECT_EQ(message_boxes_.Texts(),
            std::vector<std::string>{"Please reboot Formiva.Because Korvane doesn't run."});
  // Only a lower bound: the request to end may come more than once.
  EXPECT_GE(end_program_calls_, 1);
}

}  // namespace
