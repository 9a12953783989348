// The rows of a refill: one collation key per row and one sort, a large list's records shared
// out among the threads of the programs' work sharing.

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>

#include "framework/sort_key_order.h"
#include "framework/work_sharing.h"
#include "platform/collation.h"
#include "unfold/window/target_list.h"

namespace {

// The rows of one range of the records, with the key of each.
struct RecordRangeRows {
  std::vector<std::uint32_t> numbers;
  std::vector<std::string_view> texts;
  std::string keys;
  std::vector<std::size_t> ends;
  bool short_keys = false;
  // False when a record had configurations past what a row number addresses.
  bool complete = true;
};

bool Listed(const CFolderDisp& record, const CTargetList::FillScope& scope) {
  return scope.search_subfolders || record.folder == scope.target_folder;
}

// The rows of records [begin, end) and the texts of their sort column.
void CollectRows(const std::vector<CFolderDisp>& records, std::size_t begin, std::size_t end,
                 const CTargetList::FillScope& scope, int key_column, RecordRangeRows& rows) {
  rows.numbers.reserve(end - begin);
  rows.texts.reserve(end - begin);
  for (std::size_t index = begin; index < end; ++index) {
    const CFolderDisp& record = records[index];
    if (!Listed(record, scope)) {
      continue;
    }
    std::size_t row_count =
        record.configuration_names.empty() ? 1 : record.configuration_names.size();
    if (row_count > CTargetList::kMaxConfigurations) {
      rows.complete = false;
      row_count = CTargetList::kMaxConfigurations;
    }
    for (std::size_t position = 0; position < row_count; ++position) {
      const std::uint32_t number = CTargetList::RowNumber(index, position);
      rows.numbers.push_back(number);
      const std::string* text = CTargetList::TextOfRecord(records, number, key_column);
      rows.texts.push_back(text != nullptr ? std::string_view(*text) : std::string_view());
    }
  }
}

void MakeFullKeys(const platform::Collator& collator, RecordRangeRows& rows) {
  rows.keys.clear();
  rows.ends.clear();
  rows.ends.reserve(rows.texts.size());
  for (const std::string_view text : rows.texts) {
    collator.AppendSortKey(text, rows.keys);
    rows.ends.push_back(rows.keys.size());
  }
}

}  // namespace

CTargetList::PreparedRows CTargetList::PrepareRows(const std::vector<CFolderDisp>& records,
                                                   const FillScope& scope, int sort_column,
                                                   int direction,
                                                   const platform::Collator& collator) {
  return PrepareRows(records, scope, sort_column, direction, collator,
                     framework::WorkSharing::Shared());
}

CTargetList::PreparedRows CTargetList::PrepareRows(const std::vector<CFolderDisp>& records,
                                                   const FillScope& scope, int sort_column,
                                                   int direction,
                                                   const platform::Collator& collator,
                                                   framework::WorkSharing& sharing) {
  PreparedRows prepared;
  prepared.sort_column = sort_column;
  prepared.direction = direction;
  prepared.scope = scope;
  if (!scope.search_subfolders && scope.target_folder.empty() && !records.empty()) {
    prepared.failed = true;
    return prepared;
  }

  // The rows' numbers, the texts of their sort column and their keys, per range of the
  // records, in one pass over records that a large collection holds far beyond the caches.
  // A row number that wrapped would name another file, and a run would take the wrong one.
  const int key_column =
      sort_column >= 0 && sort_column < kColumnCount ? sort_column : kFileNameColumn;
  const std::size_t numbered = std::min(records.size(), kMaxRecords);
  const std::size_t ranges = numbered >= framework::kSharedSortRows && sharing.Threads() > 1
                                 ? sharing.Threads() * 2
                                 : std::size_t{1};
  const auto begin_of = [&](std::size_t range) { return numbered * range / ranges; };
  // Where the work is shared out, one more part, the first to be taken, sets up the rows'
  // items, numbers and key ends meanwhile: some megabytes at 65 536 rows. With "Search
  // subfolders" every record gives one row or more, so that many are set up while the records
  // are read; else the items are set up while the keys are joined, below.
  std::vector<std::uint32_t> numbers;
  std::vector<std::size_t> ends;
  const auto set_up_rows = [&](std::size_t count) {
    prepared.items.resize(count);
    numbers.resize(count);
    ends.resize(count);
  };
  const std::size_t set_up_early = ranges > 1 && scope.search_subfolders ? 1 : 0;
  std::vector<RecordRangeRows> range_rows(ranges);
  sharing.Run(ranges + set_up_early, [&](std::size_t part) {
    if (part < set_up_early) {
      set_up_rows(numbered);
      return;
    }
    const std::size_t range = part - set_up_early;
    RecordRangeRows& rows = range_rows[range];
    CollectRows(records, begin_of(range), begin_of(range + 1), scope, key_column, rows);
    rows.keys.reserve(rows.texts.size() * 48);
    rows.short_keys = collator.AppendShortSortKeys(rows.texts, rows.keys, rows.ends);
  });
  // The shorter keys order only among themselves: where one range has a text that needs the
  // full key, every range makes full keys.
  if (!std::all_of(range_rows.begin(), range_rows.end(),
                   [](const RecordRangeRows& rows) { return rows.short_keys; })) {
    sharing.Run(ranges, [&](std::size_t range) { MakeFullKeys(collator, range_rows[range]); });
  }
  for (const RecordRangeRows& rows : range_rows) {
    prepared.complete = prepared.complete && rows.complete;
  }
  if (std::any_of(records.begin() + static_cast<std::ptrdiff_t>(numbered), records.end(),
                  [&](const CFolderDisp& record) { return Listed(record, scope); })) {
    prepared.complete = false;
  }

  // All ranges' rows and keys one after the other.
  std::unique_ptr<char[]> joined_keys;
  std::string_view keys;
  if (ranges == 1) {
    numbers = std::move(range_rows[0].numbers);
    ends = std::move(range_rows[0].ends);
    keys = range_rows[0].keys;
  } else {
    std::vector<std::size_t> row_starts(ranges + 1, 0);
    std::vector<std::size_t> key_starts(ranges + 1, 0);
    for (std::size_t range = 0; range < ranges; ++range) {
      row_starts[range + 1] = row_starts[range] + range_rows[range].numbers.size();
      key_starts[range + 1] = key_starts[range] + range_rows[range].keys.size();
    }
    joined_keys = std::make_unique_for_overwrite<char[]>(key_starts[ranges]);
    keys = std::string_view(joined_keys.get(), key_starts[ranges]);
    // The numbers and ends are written below; the items are not, and are set up meanwhile
    // where that was not done already. (More rows than records where files have
    // configurations.)
    numbers.resize(row_starts[ranges]);
    ends.resize(row_starts[ranges]);
    const std::size_t set_up_now = 1 - set_up_early;
    if (set_up_early != 0) {
      prepared.items.resize(row_starts[ranges]);
    }
    sharing.Run(ranges + set_up_now, [&](std::size_t part) {
      if (part < set_up_now) {
        prepared.items.resize(row_starts[ranges]);
        return;
      }
      const std::size_t range = part - set_up_now;
      RecordRangeRows& rows = range_rows[range];
      std::copy(rows.numbers.begin(), rows.numbers.end(), numbers.begin() + row_starts[range]);
      std::memcpy(joined_keys.get() + key_starts[range], rows.keys.data(), rows.keys.size());
      std::transform(rows.ends.begin(), rows.ends.end(), ends.begin() + row_starts[range],
                     [base = key_starts[range]](std::size_t end) { return base + end; });
      rows = {};
    });
  }

  // Ascending, equal keys go later row first (as the insertion one by one placed them);
  // descending is that order backwards.
  const std::vector<std::uint32_t> order = framework::SortKeyOrder(keys, ends, true, sharing);
  prepared.items.resize(order.size());  // set up above already where the work was shared
  const bool descending = direction == kDescending;
  const std::size_t count = order.size();
  sharing.Run(ranges, [&](std::size_t range) {
    for (std::size_t row = count * range / ranges; row < count * (range + 1) / ranges; ++row) {
      prepared.items[row].data = numbers[order[descending ? count - 1 - row : row]];
    }
  });
  return prepared;
}
