// The rows of the target list: check marks by the Target Option and across refills, the sort
// by column, the buttons and "No Batch", on a list view of its own.

#include "unfold/window/target_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "framework/list_view.h"
#include "platform/collation.h"
#include "platform/posix/posix_file_system.h"
#include "tests/support/temp_folder.h"
#include "unfold/engine/not_batched_rule.h"
#include "unfold/engine/target_filter.h"

namespace {

// Report style gives the view its columns and the check box style its marks, and the tests read
// both.
framework::ControlTemplate ListTemplate() {
  framework::ControlTemplate definition;
  definition.id = 1058;
  definition.kind = framework::ControlKind::kListView;
  definition.style = framework::kStyleReport | framework::kStyleCheckBoxes;
  return definition;
}

// The defaults put records in the same folder with the same date, so a test names only what
// matters to it, and records that keep the default date tie when sorted by date.
CFolderDisp Record(std::string name, std::string folder = "/t",
                   std::string date = "2024/01/01 9:00",
                   std::vector<std::string> configurations = {}) {
  return {std::move(name), std::move(folder), std::move(date), std::move(configurations)};
}

// Pairs a real list view with the target list that fills it. The columns are created in the
// constructor because the rows have texts for them. The list refers to the view and the collator,
// so it must stay declared after both.
class TargetListTest : public ::testing::Test {
 protected:
  TargetListTest() {
    list_.CreateColumns([](int id) { return "title " + std::to_string(id); });
  }

  // Refills with the scope fixed to the folder "/t" without subfolders, so a record elsewhere
  // never shows up through this helper. The mode and pattern are copied into the filter that
  // decides the start state of new rows.
  bool Fill(bool keep_checks, TargetMode mode = TargetMode::kAll, std::string pattern = "") {
    return list_.Fill(keep_checks, {false, "/t"}, [mode, pattern](const std::string& name) {
      return MatchesTargetFilter(name, mode, pattern);
    });
  }

  std::vector<std::string> Column(int column) const {
    std::vector<std::string> texts;
    for (int row = 0; row < view_.ItemCount(); ++row) {
      texts.push_back(view_.ItemText(row, column));
    }
    return texts;
  }

  // The row numbers in display order after a refill of every record sorted by the column.
  std::vector<std::uint32_t> RefilledNumbers(int column, int direction) {
    // The sort must be set before the refill, which inserts by the current column and direction.
    // Row numbers are returned rather than texts, because two rows with equal texts could change
    // places unseen.
    list_.SortBy(column, direction);
    EXPECT_TRUE(list_.Fill(false, {true, "/t"}, {}));
    std::vector<std::uint32_t> numbers;
    for (int row = 0; row < view_.ItemCount(); ++row) {
      numbers.push_back(view_.ItemData(row));
    }
    return numbers;
  }

  std::vector<bool> Checks() const {
    std::vector<bool> checks;
    for (int row = 0; row < view_.ItemCount(); ++row) {
      checks.push_back(view_.IsChecked(row));
    }
    return checks;
  }

  std::vector<int> Images() const {
    std::vector<int> images;
    for (int column = 0; column < view_.ColumnCount(); ++column) {
      images.push_back(view_.Column(column).image);
    }
    return images;
  }

  // Finds the first row with this name and configuration, and gives -1 if there is none. With the
  // default, only a row without a configuration name matches.
  int RowOf(const std::string& name, const std::string& configuration = "") const {
    for (int row = 0; row < view_.ItemCount(); ++row) {
      if (view_.ItemText(row, 0) == name && view_.ItemText(row, 1) == configuration) {
        return row;
      }
    }
    return -1;
  }

  platform::Collator collator_{1033};
  framework::ListView view_{ListTemplate(), "", {}};
  CTargetList list_{view_, collator_};
};

TEST_F(TargetListTest, ColumnsHaveTheirTitlesWidthsAndBlankImages) {
  ASSERT_EQ(view_.ColumnCount(), 4);
  const std::vector<std::pair<std::string, int>> expected = {
      {"title 103", 130}, {"title 125", 50}, {"title 126", 60}, {"title 104", 130}};
  for (int column = 0; column < 4; ++column) {
    EXPECT_EQ(view_.Column(column).title, expected[static_cast<std::size_t>(column)].first);
    EXPECT_EQ(view_.Column(column).width, expected[static_cast<std::size_t>(column)].second);
  }
  EXPECT_EQ(Images(), (std::vector<int>{2, 2, 2, 2}));
}

TEST_F(TargetListTest, OneRowPerRecordAndOnePerConfigurationWithItsNumber) {
  list_.Records() = {Record("b.igs", "/t", "2024/02/03 10:04"),
                     Record("a.sldprt", "/t", "2024/02/03 9:07", {"Default", "Long", "Short"})};
  ASSERT_TRUE(Fill(false));

  EXPECT_EQ(Column(0), (std::vector<std::string>{"a.sldprt", "a.sldprt", "a.sldprt", "b.igs"}));
  // Ascending, a new row goes before the rows with an equal key.
  EXPECT_EQ(Column(1), (std::vector<std::string>{"Short", "Long", "Default", ""}));
  EXPECT_EQ(Column(2), (std::vector<std::string>{"2024/02/03 9:07", "2024/02/03 9:07",
                                                 "2024/02/03 9:07", "2024/02/03 10:04"}));
  EXPECT_EQ(Column(3), (std::vector<std::string>{"/t", "/t", "/t", "/t"}));
  // The high 16 bits of a number are the record's index and the low 16 bits the configuration's.
  // "Short" is configuration 2 of record 1, so 0x00010002, and b.igs is record 0 without
  // configurations, so 0.
  const std::vector<std::uint32_t> numbers = {0x00010002u, 0x00010001u, 0x00010000u, 0x00000000u};
  for (int row = 0; row < 4; ++row) {
    EXPECT_EQ(view_.ItemData(row), numbers[static_cast<std::size_t>(row)]) << "row " << row;
  }
  EXPECT_EQ(list_.Rows()[1], (CTargetRow{"a.sldprt", "Long", "2024/02/03 9:07", "/t", true}));
}

TEST_F(TargetListTest, NewRowsStartAsTheTargetOptionSays) {
  struct Case {
    TargetMode mode;
    std::string pattern;
    std::vector<bool> checks;  // a.igs, old_b.igs, temp_c.igs, xTempOld.igs
  };
  // The pattern is split at semicolons, and a name matches if it contains a piece, whatever the
  // case: "OLD" is found in old_b.igs and in xTempOld.igs. With the option set to all, the pattern
  // plays no part.
  const Case cases[] = {
      {TargetMode::kAll, "TEMP;OLD", {true, true, true, true}},
      {TargetMode::kExclude, "TEMP;OLD", {true, false, false, false}},
      {TargetMode::kInclude, "TEMP;OLD", {false, true, true, true}},
      // The empty first piece occurs in every name.
      {TargetMode::kExclude, ";OLD", {false, false, false, false}},
  };
  list_.Records() = {Record("a.igs"), Record("old_b.igs"), Record("temp_c.igs"),
                     Record("xTempOld.igs")};
  for (const Case& c : cases) {
    ASSERT_TRUE(Fill(false, c.mode, c.pattern));
    // The Target Option only decides the marks. Rows it switches off are still listed, in the same
    // order.
    EXPECT_EQ(Column(0),
              (std::vector<std::string>{"a.igs", "old_b.igs", "temp_c.igs", "xTempOld.igs"}));
    EXPECT_EQ(Checks(), c.checks) << "pattern " << c.pattern;
  }
}

TEST_F(TargetListTest, RefillKeepingChecksKeepsTheUsersChoiceByNameAndConfiguration) {
  list_.Records() = {Record("a.igs"), Record("p.sldprt", "/t", "2024/01/01 9:00", {"A", "B"})};
  ASSERT_TRUE(Fill(false));
  view_.SetCheck(RowOf("a.igs"), false);
  view_.SetCheck(RowOf("p.sldprt", "B"), false);

  // A new file and a new configuration appear; the Target Option would now exclude "a".
  list_.Records() = {Record("p.sldprt", "/t", "2024/01/01 9:00", {"A", "B", "C"}),
                     Record("new_a.igs"), Record("a.igs")};
  ASSERT_TRUE(Fill(true, TargetMode::kExclude, "A.IGS"));
  EXPECT_FALSE(view_.IsChecked(RowOf("a.igs")));
  EXPECT_FALSE(view_.IsChecked(RowOf("new_a.igs")));  // new: the Target Option decides
  EXPECT_TRUE(view_.IsChecked(RowOf("p.sldprt", "A")));
  // This row shows that the user's choice wins: the filter would start it on, since "A.IGS" does
  // not occur in p.sldprt. Configuration "C" is new and follows the filter.
  EXPECT_FALSE(view_.IsChecked(RowOf("p.sldprt", "B")));
  EXPECT_TRUE(view_.IsChecked(RowOf("p.sldprt", "C")));
  // The numbers follow the new records.
  EXPECT_EQ(view_.ItemData(RowOf("a.igs")), 0x00020000u);

  // Without keeping, every row is decided again and the user's choices are gone.
  ASSERT_TRUE(Fill(false, TargetMode::kAll));
  EXPECT_EQ(Checks(), std::vector<bool>(5, true));
}

TEST_F(TargetListTest, WithoutSubfoldersOnlyTheTargetFolderItselfIsListed) {
  // "/T" differs from "/t" only in case and is left out below, so the folder comparison is
  // case-sensitive.
  list_.Records() = {Record("a.igs", "/t"), Record("b.igs", "/t/sub"), Record("c.igs", "/T")};
  ASSERT_TRUE(list_.Fill(false, {false, "/t"}, {}));
  EXPECT_EQ(Column(0), (std::vector<std::string>{"a.igs"}));

  // With subfolders on, even the record of "/T" is listed, so the records are not compared with
  // the target folder again.
  ASSERT_TRUE(list_.Fill(false, {true, "/t"}, {}));
  EXPECT_EQ(Column(0), (std::vector<std::string>{"a.igs", "b.igs", "c.igs"}));

  // An empty target folder text fails the refill.
  EXPECT_FALSE(list_.Fill(false, {false, ""}, {}));
  // A failed refill does not leave the earlier rows standing: the three shown before are gone.
  EXPECT_EQ(view_.ItemCount(), 0);
}

TEST_F(TargetListTest, RecordsPastWhatARowNumberCanAddressAreLeftOutAndFailTheRefill) {
  std::vector<CFolderDisp>& records = list_.Records();
  char name[16];
  // The "<=" makes one record more than fits. The numbers in the names are padded with zeros, so
  // sorting by name keeps them in the order of their indices.
  for (std::size_t index = 0; index <= CTargetList::kMaxRecords; ++index) {
    std::snprintf(name, sizeof name, "f%06zu.igs", index);
    records.push_back(Record(name));
  }
  // The result is false because a record was left out, yet the rows that fit are still filled in.
  // Callers can't take false to mean an empty list.
  EXPECT_FALSE(list_.Fill(false, {false, "/t"}, {}));
  ASSERT_EQ(view_.ItemCount(), static_cast<int>(CTargetList::kMaxRecords));
  EXPECT_EQ(view_.ItemText(view_.ItemCount() - 1, 0), "f065535.igs");
  // The last row that fits is record 65535, which fills the high 16 bits completely. One more
  // would need a seventeenth bit.
  EXPECT_EQ(view_.ItemData(view_.ItemCount() - 1), 0xFFFF0000u);
}

TEST_F(TargetListTest, HeaderClicksFlipTheDirectionAndSortByCharacterCodes) {
  struct Case {
    int column;
    std::vector<std::string> descending;  // file names after the first click
  };
  // Date texts: an hour below 10 has one digit and so sorts after the hours from 10 on.
  list_.Records() = {Record("b.igs", "/t/y", "2024/01/01 9:30", {}),
                     Record("B.igs", "/t/x", "2024/01/01 10:00", {}),
                     Record("a.sldprt", "/t/z", "2023/12/31 23:59", {"Zeta"})};
  // By character code "B" comes before "a" and "a" before "b", so descending by name gives b, a,
  // B. For the dates "9:30" is larger than "10:00" because "9" is compared with "1". In the
  // configuration column only "Zeta" has a text, and the other two rows tie.
  const Case cases[] = {
      {0, {"b.igs", "a.sldprt", "B.igs"}},
      {1, {"a.sldprt", "b.igs", "B.igs"}},
      {2, {"b.igs", "B.igs", "a.sldprt"}},
      {3, {"a.sldprt", "b.igs", "B.igs"}},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(list_.Fill(false, {true, "/t"}, {}));
    // Columns start out ascending and a click flips the direction before sorting, so the first
    // click on a column gives descending order.
    list_.ClickColumn(c.column);
    EXPECT_EQ(list_.SortColumn(), c.column);
    EXPECT_EQ(list_.Direction(c.column), CTargetList::kDescending);
    EXPECT_EQ(Column(0), c.descending) << "column " << c.column;
    std::vector<int> images(4, CTargetList::kBlankImage);
    // Only the column clicked last carries an arrow, so the image of the column from the previous
    // case must be blank again.
    images[static_cast<std::size_t>(c.column)] = CTargetList::kDescendingImage;
    EXPECT_EQ(Images(), images);

    list_.ClickColumn(c.column);
    EXPECT_EQ(list_.Direction(c.column), CTargetList::kAscending);
    std::vector<std::string> ascending = c.descending;
    if (c.column == 1) {
      // Equal keys keep their order: only the configured row moves.
      ascending = {"b.igs", "B.igs", "a.sldprt"};
    } else {
      // Reversing is right only where no two keys are equal, which holds for these three columns.
      std::reverse(ascending.begin(), ascending.end());
    }
    EXPECT_EQ(Column(0), ascending) << "column " << c.column;
    images[static_cast<std::size_t>(c.column)] = CTargetList::kAscendingImage;
    EXPECT_EQ(Images(), images);
  }
}

TEST_F(TargetListTest, RefillInsertsByTheLocaleOrderOfTheSortColumn) {
  list_.Records() = {Record("B.igs"), Record("a.igs"), Record("b.igs"), Record("A.igs")};
  ASSERT_TRUE(Fill(false));
  // Locale order puts lower case first and ignores case otherwise; the header sort by
  // character codes puts capitals first.
  EXPECT_EQ(Column(0), (std::vector<std::string>{"a.igs", "A.igs", "b.igs", "B.igs"}));
  // The first click turns the column to descending, so it takes two to get the ascending order by
  // character codes.
  list_.ClickColumn(0);
  list_.ClickColumn(0);
  EXPECT_EQ(Column(0), (std::vector<std::string>{"A.igs", "B.igs", "a.igs", "b.igs"}));

  // Descending, a refill puts the larger texts first.
  list_.ClickColumn(0);
  ASSERT_TRUE(Fill(false));
  EXPECT_EQ(Column(0), (std::vector<std::string>{"B.igs", "b.igs", "A.igs", "a.igs"}));
}

TEST_F(TargetListTest, EqualKeysGoBeforeWhenAscendingAndAfterWhenDescending) {
  // x.igs goes in first. Ascending, y.igs finds an equal date and is put before it; descending, it
  // is put after it.
  list_.Records() = {Record("x.igs", "/t", "2024/01/01 9:00"),
                     Record("y.igs", "/t", "2024/01/01 9:00")};
  list_.SortBy(CTargetList::kDateColumn, CTargetList::kAscending);
  ASSERT_TRUE(Fill(false));
  EXPECT_EQ(Column(0), (std::vector<std::string>{"y.igs", "x.igs"}));
  list_.SortBy(CTargetList::kDateColumn, CTargetList::kDescending);
  ASSERT_TRUE(Fill(false));
  EXPECT_EQ(Column(0), (std::vector<std::string>{"x.igs", "y.igs"}));
}

// The order of inserting each row in turn at the first row whose text is not smaller
// (ascending) or is smaller (descending) than its key, by locale-aware comparison.
std::vector<std::uint32_t> InsertedOneByOne(const std::vector<CFolderDisp>& records, int column,
                                            int direction, const platform::Collator& collator) {
  // A slow but simple reference for the faster sort of the refill: each row is compared with the
  // rows already placed, and the key is kept beside its number so that ties can be told apart.
  std::vector<std::pair<std::string, std::uint32_t>> rows;
  for (std::size_t index = 0; index < records.size(); ++index) {
    const CFolderDisp& record = records[index];
    // A record without configurations still gives one row, with an empty configuration text and
    // position 0.
    const std::size_t count = std::max<std::size_t>(1, record.configuration_names.size());
    for (std::size_t position = 0; position < count; ++position) {
      const std::string configuration =
          record.configuration_names.empty() ? "" : record.configuration_names[position];
      const std::string texts[] = {record.file_name, configuration, record.date_text,
                                   record.folder};
      // The texts stand in the order of the view's columns, so the column number picks the key
      // directly.
      const std::string& key = texts[column];
      std::size_t at = 0;
      while (at < rows.size()) {
        const int order = collator.Compare(rows[at].first, key);
        // An equal key stops an ascending search but not a descending one. With x placed and y
        // equal to it, ascending gives y, x and descending x, y.
        if (direction == CTargetList::kAscending ? order >= 0 : order < 0) {
          break;
        }
        ++at;
      }
      rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(at),
                  {key, CTargetList::RowNumber(index, position)});
    }
  }
  std::vector<std::uint32_t> numbers;
  for (const auto& row : rows) {
    numbers.push_back(row.second);
  }
  return numbers;
}

TEST_F(TargetListTest, RefillGivesTheOrderOfInsertingEachRowInTurn) {
  // Equal keys, case twins, accents, digits and configurations, in every column and direction.
  list_.Records() = {
      Record("b.igs", "/t/a", "2024/01/01 9:00"),
      Record("B.igs", "/t", "2024/01/01 10:00"),
      Record("a.sldprt", "/t/b", "2024/01/01 9:00", {"Long", "long", "Default", "Long"}),
      Record("b.igs", "/t", "2023/12/31 23:59"),
      Record("\xC3\xA1.igs", "/t/a", "2024/01/01 10:00"),
      Record("10.stp", "/t", "2024/01/01 9:00", {"Default"}),
      Record("9.stp", "/T", "2024/01/01 9:00"),
      Record("A.igs", "/t/a", "2024/01/01 9:00"),
      Record("b.igs", "/t/b", "2024/01/01 9:00"),
  };
  for (const int column : {0, 1, 2, 3}) {
    for (const int direction : {CTargetList::kAscending, CTargetList::kDescending}) {
      // Comparing numbers makes the ties count: a.sldprt has "Long" twice, and only the numbers
      // show which of the two came first.
      EXPECT_EQ(RefilledNumbers(column, direction),
                InsertedOneByOne(list_.Records(), column, direction, collator_))
          << "column " << column << " direction " << direction;
    }
  }
}

TEST_F(TargetListTest, RefillOrdersKeysThatShareLongBeginningsOrAreBeginningsOfOthers) {
  // Keys alike in their first bytes are told apart further on; a text that begins another goes
  // first; equal texts keep the insertion's tie rule.
  const std::string stem = "mounting_bracket_assembly_left_";
  // The first 31 characters are the same in each key, so a comparison of only the leading bytes
  // can't decide. "20.igs" is there twice to bring in the tie rule.
  list_.Records() = {Record(stem + "20.igs"), Record(stem + "2.igs"),    Record(stem),
                     Record(stem + "2"),      Record(stem + "20.igs"),   Record(stem + "1.igs"),
                     Record(stem + "2.IGS"),  Record(stem + "\xC3\xA1"), Record(stem + "a")};
  for (const int direction : {CTargetList::kAscending, CTargetList::kDescending}) {
    EXPECT_EQ(RefilledNumbers(0, direction),
              InsertedOneByOne(list_.Records(), 0, direction, collator_))
        << direction;
  }
}

TEST_F(TargetListTest, ALargeRefillGivesTheOrderOfInsertingEachRowInTurn) {
  // Enough rows to be sorted digit by digit, with names alike in long beginnings, case twins
  // and equal names; once all plain ASCII, once with a name beyond it among them.
  std::mt19937 random(7);
  const char* stems[] = {"bracket_left_assembly_", "Bracket_left_assembly_", "cover", "cover_",
                         "a"};
  std::vector<CFolderDisp> records;
  for (int i = 0; i < 300; ++i) {
    // Five stems and 40 numbers allow at most 200 different names, so 300 records are bound to
    // contain equal ones.
    const std::string number = std::to_string(random() % 40);
    // Only three different dates are possible, so sorting by date tests long stretches of equal
    // keys.
    records.push_back(Record(std::string(stems[random() % 5]) + number + ".igs", "/t",
                             "2024/01/0" + std::to_string(1 + random() % 3) + " 9:00"));
  }
  for (const bool beyond_ascii : {false, true}) {
    if (beyond_ascii) {
      // A single accented name in the middle is enough to take the whole set out of plain ASCII.
      // It stays in the records, which is fine because this is the second and last pass.
      records[150].file_name = "\xC3\xA1" + records[150].file_name;
    }
    list_.Records() = records;
    // Folder and configuration are the same in every record here, so only the name and date
    // columns have an order to check.
    for (const int column : {0, 2}) {
      for (const int direction : {CTargetList::kAscending, CTargetList::kDescending}) {
        EXPECT_EQ(RefilledNumbers(column, direction),
                  InsertedOneByOne(list_.Records(), column, direction, collator_))
            << "column " << column << " direction " << direction << " beyond " << beyond_ascii;
      }
    }
  }
}

TEST(TargetListLifetimeTest, TheViewShowsTheRowsTextsWhicheverOfTheTwoGoesFirst) {
  const platform::Collator collator(1033);
  framework::ListView view(ListTemplate(), "", {});
  {
    // The list is destroyed at the end of this block while the view lives on. The texts must
    // therefore stay valid without the list object.
    CTargetList list(view, collator);
    list.CreateColumns([](int id) { return std::to_string(id); });
    list.Records() = {Record("a.igs", "/t", "d", {"X"})};
    ASSERT_TRUE(list.Fill(false, {false, "/t"}, {}));
  }
  EXPECT_EQ(view.ItemText(0, CTargetList::kFileNameColumn), "a.igs");
  EXPECT_EQ(view.ItemText(0, CTargetList::kConfigurationColumn), "X");

  auto own_view = std::make_unique<framework::ListView>(ListTemplate(), "", nullptr);
  CTargetList list(*own_view, collator);
  list.CreateColumns([](int id) { return std::to_string(id); });
  list.Records() = {Record("b.igs")};
  ASSERT_TRUE(list.Fill(false, {false, "/t"}, {}));
  // Normally the list, declared later, would be destroyed first. The reset turns this round, so
  // the list's destructor runs without a view and must not touch it.
  own_view.reset();  // the list itself is not used again without its view
}

TEST_F(TargetListTest, RowsMatchedOnTheWorkerKeepTheMarksARefillKeeps) {
  // The rows on show: a name in two folders (one of them on), a part with two configurations
  // (one of them off), a file of a folder not listed without "Search subfolders".
  const std::vector<CFolderDisp> old_records = {
      Record("dup.igs"), Record("dup.igs", "/t/sub"),
      Record("a.sldprt", "/t", "2023/01/01 9:00", {"A", "B"}), Record("hidden.igs", "/t/sub"),
      Record("plain.igs")};
  const std::vector<CFolderDisp> new_records = {
      Record("a.sldprt", "/t", "2023/01/01 9:00", {"B", "C"}), Record("dup.igs", "/t/other"),
      Record("hidden.igs"), Record("plain.igs"), Record("new.igs")};
  struct Case {
    const char* name;
    CTargetList::FillScope shown_scope;
    bool refilled_meanwhile;  // the rows on show were made again from other records
  };
  const Case cases[] = {
      {"subfolders on show", {true, "/t"}, false},
      {"the target folder on show", {false, "/t"}, false},
      {"matched against records no longer on show", {true, "/t"}, true},
  };
  const CTargetList::StartsOn starts_on = [](const std::string& name) { return name != "new.igs"; };
  for (const Case& c : cases) {
    // A second list with a view of its own takes the plain way through Fill. Rows prepared
    // beforehand must end up exactly like its rows, marks included.
    framework::ListView reference_view{ListTemplate(), "", {}};
    CTargetList reference{reference_view, collator_};
    reference.CreateColumns([](int id) { return std::to_string(id); });
    for (CTargetList* list : {&list_, &reference}) {
      list->Records() = old_records;
      ASSERT_TRUE(list->Fill(false, c.shown_scope, {}));
    }
    // The worker matches against the rows on show; the user's marks change after that.
    CTargetList::Refreshed refreshed;
    refreshed.files = new_records;
    // Preparing, deciding the start states and matching go in this order, since the last two work
    // on the rows the first one made. The rows are made for the scope with subfolders whatever is
    // on show.
    refreshed.rows =
        CTargetList::PrepareRows(new_records, {true, "/t"}, 0, CTargetList::kAscending, collator_);
    CTargetList::DecideStartsOn(*refreshed.rows, new_records, starts_on);
    CTargetList::MatchShownRows(*refreshed.rows, new_records, list_.RecordsOnShow());
    // Filling again replaces the records the match was made against, although their contents are
    // equal. The swap must not carry marks over by that outdated match.
    if (c.refilled_meanwhile) {
      for (CTargetList* list : {&list_, &reference}) {
        list->Records() = old_records;
        ASSERT_TRUE(list->Fill(false, c.shown_scope, {}));
      }
    }
    for (framework::ListView* view : {&view_, &reference_view}) {
      for (int row = 0; row < view->ItemCount(); ++row) {
        const std::string name = view->ItemText(row, CTargetList::kFileNameColumn);
        const std::string configuration = view->ItemText(row, CTargetList::kConfigurationColumn);
        const bool dup_in_sub =
            name == "dup.igs" && view->ItemText(row, CTargetList::kPathColumn) == "/t/sub";
        // Switches off configuration "B" and each dup.igs outside "/t/sub". With subfolders on
        // show one dup.igs is thus on and the other off, so the test covers which of the two marks
        // the new dup.igs in "/t/other" inherits.
        view->SetCheck(row, !(configuration == "B" || (name == "dup.igs" && !dup_in_sub)));
      }
    }
    // The marks were set after the match, so the swap has to read them from the view now; a match
    // that had stored the marks themselves would bring back old ones.
    ASSERT_TRUE(list_.SwapIn(refreshed, true, {true, "/t"}, starts_on, true)) << c.name;
    // The swap exchanges the records, so the caller gets the old ones back in the same place.
    EXPECT_EQ(*refreshed.files, old_records) << c.name;
    reference.Records() = new_records;
    ASSERT_TRUE(reference.Fill(true, {true, "/t"}, starts_on)) << c.name;
    EXPECT_EQ(list_.Rows(), reference.Rows()) << c.name;
  }
}

TEST_F(TargetListTest, RowsPreparedElsewhereGoInAsARefillWouldMakeThem) {
  // What changed on the window between the preparation and the swap.
  struct Case {
    const char* name;
    int sort_column;               // at the swap; rows are prepared for column 0 ascending
    CTargetList::FillScope scope;  // at the swap; rows are prepared for {false, "/t"}
    bool starts_on_held;
    bool files_replaced;
  };
  // Only in the first case do the prepared rows still fit the window. Each other case changes one
  // thing they depended on, and the result must still equal a refill made at the time of the swap.
  const Case cases[] = {
      {"nothing", 0, {false, "/t"}, true, true},
      {"sort column", 2, {false, "/t"}, true, true},
      {"scope", 0, {true, "/t"}, true, true},
      {"target option", 0, {false, "/t"}, false, true},
      {"folder gone", 0, {false, "/t"}, true, false},
  };
  const std::vector<CFolderDisp> old_records = {Record("keep_off.igs"), Record("b.igs")};
  // The filter starts names with an "x" off, so new_x.igs tells which filter was used. s.igs is
  // listed only when the scope includes subfolders, so it shows whether the rows follow the scope
  // at the swap.
  const std::vector<CFolderDisp> new_records = {
      Record("keep_off.igs"), Record("new_x.igs", "/t", "2024/01/02 9:00"),
      Record("a.sldprt", "/t", "2023/01/01 9:00", {"A", "B"}), Record("s.igs", "/t/sub")};
  // The window's filter; when the Target Option changed meanwhile, the prepared start states
  // came from another one that says "off" for every row.
  const CTargetList::StartsOn window_filter = [](const std::string& name) {
    return name.find('x') == std::string::npos;
  };
  const CTargetList::StartsOn earlier_filter = [](const std::string&) { return false; };
  for (const Case& c : cases) {
    framework::ListView reference_view{ListTemplate(), "", {}};
    CTargetList reference{reference_view, collator_};
    reference.CreateColumns([](int id) { return std::to_string(id); });
    for (CTargetList* list : {&list_, &reference}) {
      // An earlier case may have left the sort on column 2, so both lists are set back before they
      // are filled.
      list->SortBy(0, CTargetList::kAscending);
      list->Records() = old_records;
      ASSERT_TRUE(list->Fill(false, {false, "/t"}, {}));
    }
    // "b.igs" sorts first: the second row is the one the user switched off.
    ASSERT_EQ(view_.ItemText(1, 0), "keep_off.igs");
    // The filter would start keep_off.igs on, so if it is off after the swap, the mark was kept.
    view_.SetCheck(1, false);
    reference_view.SetCheck(1, false);

    CTargetList::Refreshed refreshed;
    // If the folder is gone, neither files nor rows are supplied. The list then keeps its old
    // records and has to make its rows from them.
    if (c.files_replaced) {
      refreshed.files = new_records;
      refreshed.rows = CTargetList::PrepareRows(new_records, {false, "/t"}, 0,
                                                CTargetList::kAscending, collator_);
      CTargetList::DecideStartsOn(*refreshed.rows, new_records,
                                  c.starts_on_held ? window_filter : earlier_filter);
    }
    refreshed.tables = std::vector<CFolderDisp>{Record("Material.txt", "/t/sub")};
    // The sort changes after the rows were prepared, as it would if the user changed it while a
    // worker was busy.
    for (CTargetList* list : {&list_, &reference}) {
      list->SortBy(c.sort_column, CTargetList::kAscending);
    }
    const bool swapped = list_.SwapIn(refreshed, true, c.scope, window_filter, c.starts_on_held);
    if (c.files_replaced) {
      // The replaced records stay with the caller, to be freed off the window's thread.
      EXPECT_EQ(*refreshed.files, old_records) << c.name;
      reference.Records() = new_records;
    }
    const bool filled = reference.Fill(true, c.scope, window_filter);
    EXPECT_EQ(swapped, filled) << c.name;
    EXPECT_EQ(list_.Records(), reference.Records()) << c.name;
    // The material tables go in with every swap, even when no new files came with them.
    EXPECT_EQ(list_.MaterialTables().size(), 1u) << c.name;
    EXPECT_EQ(list_.Rows(), reference.Rows()) << c.name;
    // Two empty lists would pass the comparisons above, so the rows must also be shown to exist.
    EXPECT_FALSE(list_.Rows().empty()) << c.name;
  }
}

TEST_F(TargetListTest, SortByKeepsTheHeaderImagesAndAnEmptyListIgnoresAClick) {
  // No rows are there yet, so the click changes neither the sort column nor the direction.
  list_.ClickColumn(2);
  EXPECT_EQ(list_.SortColumn(), 0);
  EXPECT_EQ(list_.Direction(2), CTargetList::kAscending);

  list_.Records() = {Record("b.igs", "/t", "2024/01/01 10:00"),
                     Record("a.igs", "/t", "2024/01/01 11:00")};
  ASSERT_TRUE(Fill(false));
  // Unlike a header click, this sorts the rows without showing an arrow. By date b.igs at 10:00
  // comes before a.igs at 11:00, the reverse of their order by name.
  list_.SortBy(CTargetList::kDateColumn, CTargetList::kAscending);
  EXPECT_EQ(Column(0), (std::vector<std::string>{"b.igs", "a.igs"}));
  EXPECT_EQ(Images(), (std::vector<int>{2, 2, 2, 2}));
}

TEST_F(TargetListTest, CompareRowsReadsTheRecordsThroughTheNumbers) {
  list_.Records() = {Record("a.sldprt", "/t", "d", {"X", "Y"}), Record("b.igs", "/t", "d")};
  // The first argument is the record and the second the configuration, so this is "Y" of a.sldprt.
  const std::uint32_t a_y = CTargetList::RowNumber(0, 1);
  const std::uint32_t b = CTargetList::RowNumber(1, 0);
  EXPECT_EQ(list_.CompareRows(a_y, b, 0), -1);
  EXPECT_EQ(list_.CompareRows(b, a_y, 0), 1);
  EXPECT_EQ(list_.CompareRows(a_y, b, 1), 1);  // "Y" against a row without a name
  EXPECT_EQ(list_.CompareRows(a_y, b, 2), 0);
  list_.SortBy(0, CTargetList::kDescending);
  // The direction is part of the comparison: the same pair that gave -1 ascending gives 1
  // descending.
  EXPECT_EQ(list_.CompareRows(a_y, b, 0), 1);
  // A number that points past the records reads as empty texts.
  EXPECT_EQ(list_.CompareRows(CTargetList::RowNumber(7, 0), b, 0), 1);
}

TEST_F(TargetListTest, OnOffSwitchesTheSelectedRowsAndAllOnAllOffEveryRow) {
  list_.Records() = {Record("a.igs"), Record("b.igs"), Record("c.igs")};
  ASSERT_TRUE(Fill(false, TargetMode::kExclude, "B"));
  EXPECT_EQ(Checks(), (std::vector<bool>{true, false, true}));
  view_.SetSelected(1, true);
  view_.SetSelected(2, true);
  // Each selected row is flipped on its own, not set to a common state: b.igs goes on, c.igs goes
  // off, and a.igs, which isn't selected, stays as it was.
  list_.ToggleSelectedRows();
  EXPECT_EQ(Checks(), (std::vector<bool>{true, true, false}));
  EXPECT_EQ(view_.SelectedRows(), (std::vector<int>{1, 2}));
  EXPECT_TRUE(view_.IsFocusedRow(2));

  list_.CheckAllRows(false);
  EXPECT_EQ(Checks(), std::vector<bool>(3, false));
  list_.CheckAllRows(true);
  EXPECT_EQ(Checks(), std::vector<bool>(3, true));
}

// Adds real files in a temp folder, because the rule for rows not yet batched looks for logs on
// disk.
class NotBatchedListTest : public TargetListTest {
 protected:
  // The engine's rule on real files: per-file logs are the base name, "_" and "log.htm".
  CTargetList::NotBatchedRule Rule(std::optional<std::string> known_log_folder) {
    // The log folder is copied into the rule, which is used after this function has returned. The
    // file system is reached through the fixture, so the rule must not outlive it.
    return [this, known_log_folder](const std::vector<NotBatchedRow>& rows) {
      return NotBatchedChecks(rows, known_log_folder, std::nullopt, file_system_);
    };
  }

  test_support::TempFolder temp_;
  platform::PosixFileSystem file_system_;
};

TEST_F(NotBatchedListTest, RowsWithALogInTheirFolderGoOffTheOthersOn) {
  const std::string folder = temp_.MakeFolder("t");
  temp_.WriteFile("t/done_log.htm", "log");
  list_.Records() = {Record("done.igs", folder), Record("open.igs", folder),
                     Record("p.sldprt", folder, "d", {"A", "B"})};
  ASSERT_TRUE(list_.Fill(false, {false, folder}, {}));
  // All rows are off beforehand, so those found on afterwards were switched on by the rule.
  list_.CheckAllRows(false);
  list_.SelectNotBatched(Rule(std::nullopt));
  EXPECT_EQ(Column(0), (std::vector<std::string>{"done.igs", "open.igs", "p.sldprt", "p.sldprt"}));
  // One log per file name: every configuration of a part goes alike.
  EXPECT_EQ(Checks(), (std::vector<bool>{false, true, true, true}));
}

TEST_F(NotBatchedListTest, WithAKnownLogFolderOnlyLoggedRowsChange) {
  const std::string folder = temp_.MakeFolder("t");
  const std::string logs = temp_.MakeFolder("logs");
  temp_.WriteFile("logs/done_log.htm", "log");
  // This log lies beside its file, but with a known log folder only that folder counts, so
  // open.igs stays on.
  temp_.WriteFile("t/open_log.htm", "not looked at");
  list_.Records() = {Record("done.igs", folder), Record("open.igs", folder),
                     Record("other.igs", folder)};
  ASSERT_TRUE(list_.Fill(false, {false, folder}, {}));
  // other.igs has no log and is switched off by hand. It stays off here, whereas without a known
  // log folder the rule would switch it on.
  view_.SetCheck(2, false);
  list_.SelectNotBatched(Rule(logs));
  EXPECT_EQ(Checks(), (std::vector<bool>{false, true, false}));
}

}  // namespace
