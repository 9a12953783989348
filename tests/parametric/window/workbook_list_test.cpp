// The workbook list: rows from the target folder, check marks, result texts and sorting.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/parametric/window/window_fixture.h"

namespace {

namespace ids = formiva_ids;

using ::testing::ElementsAre;

// Puts one folder on disk and makes it the add-in's last target, so that the window opens on it.
// Files, target and settings must be ready before NewWindow, because creation reads them. Names
// may contain a subfolder, and an empty list still creates the folder.
class WorkbookListTest : public WindowFixture {
 protected:
  // A window whose target folder is "job", holding these workbooks.
  std::unique_ptr<CFormivaDlg> WindowOn(const std::vector<std::string>& names) {
    job_ = WriteWorkbooks("job", names);
    cad_.Memory().parametric.target_folder = job_;
    WriteSettings("job", "");
    return NewWindow();
  }

  std::string job_;
};

// The file starting with "~$" and the .csv file are not listed. The locale's order puts upper and
// lower case side by side, so A.xlsb comes before a.xlsm because b precedes m.
TEST_F(WorkbookListTest, RowsAreInsertedByTheLocalesOrder) {
  const auto window = WindowOn({"b.xls", "B.xlsx", "a.xlsm", "A.xlsb", "~$a.xlsm", "c.csv"});
  EXPECT_THAT(Column(*window, 0), ElementsAre("A.xlsb", "a.xlsm", "b.xls", "B.xlsx"));
  // A header click compares character codes instead.
  window->SortByColumn(0);
  // The first call turns the initial ascending order to descending, the second turns it back. By
  // character code B (66) comes before a (97), so B.xlsx moves ahead of a.xlsm.
  window->SortByColumn(0);
  EXPECT_THAT(Column(*window, 0), ElementsAre("A.xlsb", "B.xlsx", "a.xlsm", "b.xls"));
}

TEST_F(WorkbookListTest, CheckMarksAreKeptByFileNameAcrossRefreshes) {
  const auto window = WindowOn({"a.xls", "b.xls", "c.xls"});
  EXPECT_THAT(Checks(*window), ElementsAre("a.xls-", "b.xls-", "c.xls-"));
  window->Click(ids::kTargetListDefaultCheck);
  // c.xls is checked and unchecked again, while a.xls is never touched. Both must stay off
  // although the default is now on: an existing row keeps its state, whatever it is.
  ASSERT_TRUE(window->SetRowCheck(ids::kWorkbookList, 1, true));
  ASSERT_TRUE(window->SetRowCheck(ids::kWorkbookList, 2, true));
  ASSERT_TRUE(window->SetRowCheck(ids::kWorkbookList, 2, false));
  temp_.WriteFile("job/d.xls", "x");

  EXPECT_TRUE(window->RefreshWorkbookList(true));
  // A new workbook takes the default, now on.
  EXPECT_THAT(Checks(*window), ElementsAre("a.xls-", "b.xls+", "c.xls-", "d.xls+"));
  // Passing false drops the kept marks, so every row takes the default, including those the user
  // had switched off.
  EXPECT_TRUE(window->RefreshWorkbookList(false));
  EXPECT_THAT(Checks(*window), ElementsAre("a.xls+", "b.xls+", "c.xls+", "d.xls+"));

  ASSERT_TRUE(window->Click(ids::kAllOff));
  EXPECT_THAT(Checks(*window), ElementsAre("a.xls-", "b.xls-", "c.xls-", "d.xls-"));
  ASSERT_TRUE(window->Click(ids::kAllOn));
  EXPECT_THAT(Checks(*window), ElementsAre("a.xls+", "b.xls+", "c.xls+", "d.xls+"));
}

TEST_F(WorkbookListTest, ResultTextsFollowTheirWorkbooks) {
  const auto window = WindowOn({"a.xls", "b.xls"});
  // An empty path sets the general text, shown in rows without a result of their own. The entry
  // for A.xls doesn't replace "made", so paths are matched with case.
  window->RecordStatus("", "general");
  window->RecordStatus(job_ + "/a.xls", "made");
  window->RecordStatus(job_ + "/A.xls", "other case");
  window->FillWorkbookList(false);
  EXPECT_THAT(Column(*window, 1), ElementsAre("made", "general"));
  EXPECT_EQ(window->StatusTextFor(0), "made");

  // A workbook that disappears takes its text with it.
  ASSERT_TRUE(std::remove((job_ + "/a.xls").c_str()) == 0);
  // This refresh is the one that sees the folder without a.xls and lets its text go. When the file
  // returns, it is a new row and shows the general text.
  window->RefreshWorkbookList(true);
  temp_.WriteFile("job/a.xls", "x");
  window->RefreshWorkbookList(true);
  EXPECT_THAT(Column(*window, 1), ElementsAre("general", "general"));
}

// old.xls is a folder and gets no row itself. With subfolders on, the workbook inside it is
// listed, and the Path column names the folder that holds it.
TEST_F(WorkbookListTest, AFolderNamedLikeAWorkbookIsListedOnlyWithSubfolders) {
  const auto window = WindowOn({"top.xls", "old.xls/inner.xlsx"});
  EXPECT_THAT(Column(*window, 0), ElementsAre("top.xls"));
  ASSERT_TRUE(window->Click(ids::kSubFolder));
  EXPECT_THAT(Column(*window, 0), ElementsAre("inner.xlsx", "top.xls"));
  EXPECT_THAT(Column(*window, 3), ElementsAre(job_ + "/old.xls", job_));
}

TEST_F(WorkbookListTest, ClickingDateSortsDescendingThenAscendingAsText) {
  const auto window = WindowOn({"early.xls", "late.xls", "noon.xls"});
  const auto set_time = [&](const char* name, int hour, int minute) {
    const auto time = file_system_.LocalTimeToFileTime({2015, 3, 31, hour, minute, 0, 0, 2});
    // ASSERT_TRUE leaves the function with a plain return, so it can stand only in a lambda that
    // returns nothing.
    ASSERT_TRUE(time);
    temp_.SetWriteTime(std::string("job/") + name, *time);
  };
  set_time("early.xls", 7, 5);
  set_time("late.xls", 10, 5);
  set_time("noon.xls", 12, 0);
  // The list read the dates when the window opened, so it has to be read again after the times
  // have changed.
  window->RefreshWorkbookList(false);

  // The first click flips the ascending flag, hence descending. The hour has no leading zero and
  // the texts are compared by character, so 7:05 ranks above 12:00 and 10:05, because 7 is greater
  // than 1.
  ASSERT_TRUE(window->ClickColumnHeader(ids::kWorkbookList, 2));
  EXPECT_THAT(Column(*window, 2),
              ElementsAre("2015/03/31 7:05", "2015/03/31 12:00", "2015/03/31 10:05"));
  EXPECT_EQ(List(*window).Column(2).image, 1);
  EXPECT_EQ(List(*window).Column(0).image, 2);
  ASSERT_TRUE(window->ClickColumnHeader(ids::kWorkbookList, 2));
  EXPECT_THAT(Column(*window, 2),
              ElementsAre("2015/03/31 10:05", "2015/03/31 12:00", "2015/03/31 7:05"));
  EXPECT_EQ(List(*window).Column(2).image, 0);

  // A rebuild inserts by the sort column and its direction.
  window->RefreshWorkbookList(false);
  EXPECT_THAT(Column(*window, 0), ElementsAre("late.xls", "noon.xls", "early.xls"));
}

TEST_F(WorkbookListTest, ThePathColumnSortsWithTheFlagItSharesWithDate) {
  const auto window = WindowOn({"z.xls", "sub/a.xls"});
  window->Click(ids::kSubFolder);
  EXPECT_THAT(Column(*window, 0), ElementsAre("a.xls", "z.xls"));

  ASSERT_TRUE(window->ClickColumnHeader(ids::kWorkbookList, 3));
  EXPECT_EQ(window->Sort().column, 3);
  EXPECT_FALSE(window->Sort().date_path_ascending);
  // Descending order puts the subfolder first: its path begins with the whole of job_ and is
  // longer, so it ranks higher.
  EXPECT_THAT(Column(*window, 3), ElementsAre(job_ + "/sub", job_));
  EXPECT_EQ(List(*window).Column(3).image, 1);
  EXPECT_EQ(List(*window).Column(2).image, 2);
  // Date now starts from the shared flag: ascending on its first click.
  ASSERT_TRUE(window->ClickColumnHeader(ids::kWorkbookList, 2));
  EXPECT_TRUE(window->Sort().date_path_ascending);
  EXPECT_EQ(List(*window).Column(3).image, 2);
}

// The click is delivered, but with no rows neither the sort column nor the flag changes, so the
// first click on a filled list still starts from ascending.
TEST_F(WorkbookListTest, AHeaderClickOnAnEmptyListChangesNothing) {
  const auto window = WindowOn({});
  ASSERT_TRUE(window->ClickColumnHeader(ids::kWorkbookList, 1));
  EXPECT_EQ(window->Sort().column, 0);
  EXPECT_TRUE(window->Sort().result_ascending);
}

TEST_F(WorkbookListTest, AVanishedTargetFolderWarnsOnceAndLeavesTheHistory) {
  const auto window = WindowOn({"a.xls"});
  const std::string other = temp_.MakeFolder("other");
  window->AddToFolderHistory(other);
  // job_ is added last and is the current target; when it goes, the other folder is the one left
  // to take its place.
  window->AddToFolderHistory(job_);
  std::filesystem::remove_all(job_);

  // A refresh while the warning shows goes on with the rows it has.
  std::vector<bool> inner_results;
  // Runs while the warning is open, as a timer event could. This inner refresh must succeed on the
  // old rows and not open a second box.
  message_boxes_.SetWhileOpen(
      [&](const auto&) { inner_results.push_back(window->RefreshWorkbookList(true)); });
  const std::uint64_t before = clock_.Ticks();
  EXPECT_FALSE(window->RefreshWorkbookList(true));
  EXPECT_EQ(message_boxes_.Texts(), std::vector<std::string>{"The target folder doesn't exist."});
  EXPECT_THAT(inner_results, ElementsAre(true));
  // The measured span covers the whole outer call, including the refresh made while the box was
  // open.
  EXPECT_EQ(clock_.Ticks() - before, 20000u);
  EXPECT_EQ(window->CurrentTargetFolder(), other);
  EXPECT_EQ(window->ItemText(ids::kTargetFolder), other);
  // Once the box is closed, the warning is allowed again, so the next folder that vanishes is
  // reported too.
  EXPECT_TRUE(window->FolderWarningAllowed());
}

}  // namespace
