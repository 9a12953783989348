// The rows of a large refill, made with the work shared out among threads, are the rows one
// thread makes: the same numbers in the same order and the same flags, for plain names and
// for names that need the collator's full keys, in both directions, by name and by path, with
// and without "Search subfolders", with configurations, and past what a row number addresses.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/sort_key_order.h"
#include "framework/work_sharing.h"
#include "platform/collation.h"
#include "unfold/window/target_list.h"

namespace {

struct RecordSet {
  const char* what;
  std::size_t count;
  bool accented;  // one name in a hundred outside ASCII
  bool configurations;
};

std::vector<CFolderDisp> MakeRecords(const RecordSet& set) {
  std::vector<CFolderDisp> records(set.count);
  std::uint32_t state = 7;
  for (std::size_t i = 0; i < set.count; ++i) {
    state = state * 1103515245u + 12345u;
    const std::uint32_t r = state >> 8;
    CFolderDisp& record = records[i];
    static const char* const kStems[] = {"rib", "Rib", "cover_plate", "bracket"};
    record.file_name = std::string(kStems[r % 4]) + "_" + std::to_string(r % 5000) +
                       (set.accented && i % 100 == 0 ? "_\xC3\xA9" : "") + ".igs";
    record.folder = "/t" + std::string(r % 3 == 0 ? "" : "/sub_" + std::to_string(r % 7));
    record.date_text = "2024/10/" + std::to_string(10 + r % 18);
    if (set.configurations && r % 5 == 0) {
      record.configuration_names = {"Default", "Flat_" + std::to_string(r % 3)};
    }
  }
  return records;
}

TEST(TargetListPrepareThreadTest, SharedWorkGivesTheRowsOfOneThread) {
  const platform::Collator collator(1033);
  framework::WorkSharing alone(0);
  framework::WorkSharing shared(3);
  const RecordSet sets[] = {
      {"plain names", framework::kSharedSortRows + 500, false, false},
      {"some names outside ASCII, configurations", framework::kSharedSortRows * 2, true, true},
      {"more records than row numbers address", CTargetList::kMaxRecords + 40, false, false},
  };
  for (const RecordSet& set : sets) {
    const std::vector<CFolderDisp> records = MakeRecords(set);
    for (const bool subfolders : {true, false}) {
      for (const int column : {CTargetList::kFileNameColumn, CTargetList::kPathColumn}) {
        for (const int direction : {CTargetList::kAscending, CTargetList::kDescending}) {
          const CTargetList::FillScope scope{subfolders, "/t"};
          const CTargetList::PreparedRows expected =
              CTargetList::PrepareRows(records, scope, column, direction, collator, alone);
          const CTargetList::PreparedRows rows =
              CTargetList::PrepareRows(records, scope, column, direction, collator, shared);
          const std::string what = std::string(set.what) + (subfolders ? ", subfolders" : "") +
                                   ", column " + std::to_string(column) +
                                   (direction == CTargetList::kDescending ? ", descending" : "");
          ASSERT_EQ(rows.items.size(), expected.items.size()) << what;
          for (std::size_t row = 0; row < rows.items.size(); ++row) {
            ASSERT_EQ(rows.items[row].data, expected.items[row].data) << what << ", row " << row;
          }
          EXPECT_EQ(rows.complete, expected.complete) << what;
          EXPECT_EQ(rows.complete, set.count <= CTargetList::kMaxRecords) << what;
          EXPECT_FALSE(rows.failed) << what;
        }
      }
    }
  }
}

}  // namespace
