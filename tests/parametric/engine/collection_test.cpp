// Finding the workbooks of a folder on disk.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parametric/engine/cfolder_disp.h"
#include "platform/paths.h"
#include "tests/parametric/engine/engine_fixture.h"
#include "tests/support/native_path.h"

namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

using CollectionTest = EngineFixture;

// Keeps the order of the records, so the same helper serves both the ordered and the unordered
// checks.
std::vector<std::string> Names(const std::vector<parametric::CFolderDisp>& records) {
  std::vector<std::string> names;
  for (const auto& record : records) {
    names.push_back(record.file_name);
  }
  return names;
}

TEST_F(CollectionTest, OnlyWorkbooksAreFoundInTheOrderOfTheirExtensions) {
  // The names are written in reverse, so the expected order cannot come from the order of
  // creation. Four of the eight are dropped: "F.xls.bak", "E.csv", "G" without an extension and
  // "~$B.XLSX", the kind of file Excel keeps beside an open workbook. "B.XLSX" shows that capitals
  // in the extension do not matter.
  for (const char* name :
       {"F.xls.bak", "E.csv", "D.xlsb", "C.xlsm", "~$B.XLSX", "B.XLSX", "A.xls", "G"}) {
    temp_.WriteFile(std::string("job/") + name, "x");
  }
  std::vector<parametric::CFolderDisp> records;
  EXPECT_TRUE(engine_.CollectWorkbooks(temp_.PathOf("job"), records, false));
  EXPECT_THAT(Names(records), ElementsAre("A.xls", "B.XLSX", "C.xlsm", "D.xlsb"));
  // Searching with subfolders adds nothing where there are none.
  records.clear();
  engine_.CollectWorkbooks(temp_.PathOf("job"), records, true);
  EXPECT_THAT(Names(records), ElementsAre("A.xls", "B.XLSX", "C.xlsm", "D.xlsb"));
}

TEST_F(CollectionTest, ARecordHoldsNameFolderAndTheLocalWriteTime) {
  const std::string path = temp_.WriteFile("job/book.xlsx", "x");
  const platform::LocalTime written{2015, 3, 31, 7, 5, 42, 0, 2};
  // The time is given as local time and converted for the disk, so the expected text does not
  // depend on the time zone of the machine.
  const std::optional<platform::FileTime> time = file_system_.LocalTimeToFileTime(written);
  ASSERT_TRUE(time);
  temp_.SetWriteTime("job/book.xlsx", *time);

  std::vector<parametric::CFolderDisp> records;
  engine_.CollectWorkbooks(temp_.PathOf("job"), records, false);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].file_name, "book.xlsx");
  EXPECT_EQ(records[0].folder, temp_.PathOf("job"));
  EXPECT_EQ(records[0].spare, "");
  EXPECT_EQ(records[0].date_text, "2015/03/31 7:05");
  // The record keeps the exact file time beside the text, which stops at the minute: the 42 after
  // it is not in date_text.
  EXPECT_EQ(records[0].last_write, *time);
  EXPECT_EQ(records[0].FullPath(), path);
}

TEST_F(CollectionTest, AFolderNamedLikeAWorkbookIsSearchedOnce) {
  temp_.WriteFile("job/top.xls", "x");
  temp_.WriteFile("job/old.xls/inner.xlsx", "x");
  temp_.WriteFile("job/sub/deep.xlsm", "x");
  const std::string job = temp_.PathOf("job");

  std::vector<parametric::CFolderDisp> without;
  engine_.CollectWorkbooks(job, without, false);
  EXPECT_THAT(Names(without), UnorderedElementsAre("top.xls", "inner.xlsx"));
  for (const auto& record : without) {
    EXPECT_EQ(record.folder,
              record.file_name == "inner.xlsx" ? platform::JoinPath(job, "old.xls") : job);
  }

  std::vector<parametric::CFolderDisp> with;
  engine_.CollectWorkbooks(job, with, true);
  EXPECT_THAT(Names(with), UnorderedElementsAre("top.xls", "inner.xlsx", "deep.xlsm"));
}

TEST_F(CollectionTest, AMissingFolderGivesNothing) {
  std::vector<parametric::CFolderDisp> records;
  // The result is true although the folder does not exist, so callers must look at the records to
  // learn whether anything was found.
  EXPECT_TRUE(engine_.CollectWorkbooks(temp_.PathOf("gone"), records, true));
  EXPECT_TRUE(records.empty());
}

TEST(WorkbookDateTextTest, MonthDayAndMinuteHaveTwoDigits) {
  struct Case {
    platform::LocalTime time;
    const char* text;
  };
  const Case cases[] = {
      {{2015, 3, 31, 7, 5, 0, 0, 2}, "2015/03/31 7:05"},
      {{2015, 12, 1, 10, 0, 0, 0, 2}, "2015/12/01 10:00"},
      {{2024, 1, 9, 0, 59, 0, 0, 2}, "2024/01/09 0:59"},
  };
  // The hour alone is not padded: hour 7 and minute 5 give "7:05", hour 0 gives "0:59".
  for (const Case& c : cases) {
    EXPECT_EQ(parametric::WorkbookDateText(c.time), c.text);
  }
}

TEST(JoinWithSeparatorTest, AlwaysAddsOneSeparator) {
  using test_support::NativePath;
  EXPECT_EQ(parametric::JoinWithSeparator(NativePath("/a"), "b.xls"), NativePath("/a/b.xls"));
  EXPECT_EQ(parametric::JoinWithSeparator(NativePath("/a/"), "b.xls"), NativePath("/a//b.xls"));
  EXPECT_EQ(ParametricParameterPath(NativePath("/job")),
            NativePath("/job/ParametricParameter.ini"));
}

}  // namespace
