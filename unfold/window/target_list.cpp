#include "unfold/window/target_list.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>

#include "framework/list_view.h"
#include "platform/collation.h"

namespace {

// String ids of the column titles, in column order, and the widths.
constexpr int kColumnTitles[CTargetList::kColumnCount] = {103, 125, 126, 104};
constexpr int kColumnWidths[CTargetList::kColumnCount] = {130, 50, 60, 130};

bool ValidColumn(int column) {
  return column >= 0 && column < CTargetList::kColumnCount;
}

}  // namespace

CTargetList::CTargetList(framework::ListView& view, const platform::Collator& collator)
    : view_(view),
      collator_(collator),
      records_(std::make_shared<std::vector<CFolderDisp>>()),
      shown_(std::make_shared<ShownRecords>(ShownRecords{records_})) {
  // Rows carry only their numbers; their texts are read from the records they were made from.
  // The view shares those, since it may outlive this list or go before it.
  view_.SetRowTextSource([shown = shown_](std::uint32_t number, int column) {
    return TextOfRecord(*shown->records, number, column);
  });
}

std::vector<CFolderDisp>& CTargetList::Records() {
  // The rows on show keep the records they were made from until the next refill.
  if (records_ == shown_->records) {
    records_ = std::make_shared<std::vector<CFolderDisp>>(*records_);
  }
  return *records_;
}

const std::string* CTargetList::TextOfRecord(const std::vector<CFolderDisp>& records,
                                             std::uint32_t number, int column) {
  const std::size_t index = number >> 16;
  const std::size_t position = number & 0xFFFFu;
  if (index >= records.size()) {
    return nullptr;
  }
  const CFolderDisp& record = records[index];
  switch (column) {
    case kFileNameColumn:
      return &record.file_name;
    case kConfigurationColumn:
      return position < record.configuration_names.size() ? &record.configuration_names[position]
                                                          : nullptr;
    case kDateColumn:
      return &record.date_text;
    case kPathColumn:
      return &record.folder;
    default:
      return nullptr;
  }
}

void CTargetList::CreateColumns(const std::function<std::string(int string_id)>& load_string) {
  for (int column = 0; column < kColumnCount; ++column) {
    view_.InsertColumn(column, load_string(kColumnTitles[column]), kColumnWidths[column]);
    view_.SetColumnImage(column, kBlankImage);
  }
}

// Record 2 with configuration 3 gives 0x00020003, which Key() takes apart again. Each half holds 0
// to 65535; record 65536 would wrap to 0.
std::uint32_t CTargetList::RowNumber(std::size_t record, std::size_t configuration) {
  return static_cast<std::uint32_t>(((record & 0xFFFFu) << 16) | (configuration & 0xFFFFu));
}

namespace {

std::size_t CheckHash(const std::string& file_name, const std::string& configuration) {
  const std::hash<std::string_view> hash;
  // Never 0, which stands for a row without a hash.
  return (hash(file_name) * 0x9E3779B97F4A7C15ull ^ hash(configuration)) | 1u;
}

// The check states of the listed rows by (file name, configuration), on when some such row
// is on: an open-addressing table of row positions, so that no text is copied. Rows prepared
// on the worker carry their hash as their tag, so that the table is built without reading the
// rows' records, which lie scattered in memory; texts are compared only where hashes agree.
class ListedChecks {
 public:
  explicit ListedChecks(const framework::ListView& view) : view_(view), rows_(view.Items()) {
    std::size_t size = 16;
    while (size < rows_.size() * 2) {
      size *= 2;
    }
    slots_.assign(size, Slot{});
    for (std::size_t row = 0; row < rows_.size(); ++row) {
      const framework::ListItem& item = rows_[row];
      const std::size_t hash =
          item.tag != 0 ? item.tag
                        : CheckHash(view_.TextOf(item, CTargetList::kFileNameColumn),
                                    view_.TextOf(item, CTargetList::kConfigurationColumn));
      Slot& slot = slots_[Find(item, hash)];
      if (slot.row == kEmpty) {
        slot = {static_cast<std::uint32_t>(row), false, hash};
      }
      slot.on = slot.on || item.checked;
    }
  }

  // -1 when not listed, else 0 (off) or 1 (on).
  int StateOf(const std::string& file_name, const std::string& configuration,
              std::size_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t index = hash & mask;; index = (index + 1) & mask) {
      const Slot& slot = slots_[index];
      if (slot.row == kEmpty) {
        return -1;
      }
      if (slot.hash == hash && SameTexts(rows_[slot.row], file_name, configuration)) {
        return slot.on ? 1 : 0;
      }
    }
  }

 private:
  static constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;
  struct Slot {
    std::uint32_t row = kEmpty;
    bool on = false;
    std::size_t hash = 0;
  };

  bool SameTexts(const framework::ListItem& item, const std::string& file_name,
                 const std::string& configuration) const {
    return view_.TextOf(item, CTargetList::kFileNameColumn) == file_name &&
           view_.TextOf(item, CTargetList::kConfigurationColumn) == configuration;
  }

  // The slot of the row's texts: the one that holds them, else the empty one where they go.
  std::size_t Find(const framework::ListItem& item, std::size_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t index = hash & mask;; index = (index + 1) & mask) {
      const Slot& slot = slots_[index];
      if (slot.row == kEmpty ||
          (slot.hash == hash &&
           SameTexts(rows_[slot.row], view_.TextOf(item, CTargetList::kFileNameColumn),
                     view_.TextOf(item, CTargetList::kConfigurationColumn)))) {
        return index;
      }
    }
  }

  const framework::ListView& view_;
  const std::vector<framework::ListItem>& rows_;
  std::vector<Slot> slots_;
};

}  // namespace

bool CTargetList::Fill(bool keep_checks, const FillScope& scope, const StartsOn& starts_on) {
  return ApplyRows(PrepareRows(*records_, scope, sort_column_, FillDirection(), collator_),
                   keep_checks, starts_on);
}

// A column without a valid direction is refilled in ascending order.
int CTargetList::FillDirection() const {
  return Direction(sort_column_) == kDescending ? kDescending : kAscending;
}

namespace {

const std::string& TextOrEmpty(const std::string* text) {
  static const std::string kEmpty;
  return text != nullptr ? *text : kEmpty;
}

// The text row `row` shows in a column. Rows in display order meet their records in no order
// in memory, so the text of a row some rows ahead is asked for too, and its bytes once the
// text itself has come. (The text is returned so that the call is never taken for one without
// effect: GCC drops such a call, prefetches and all.)
const std::string& RowTextReadingAhead(const std::vector<CFolderDisp>& records,
                                       const std::vector<framework::ListItem>& items, int column,
                                       std::size_t row) {
  constexpr std::size_t kTextAhead = 16;
  constexpr std::size_t kBytesAhead = 8;
  if (row + kTextAhead < items.size()) {
    if (const std::string* text =
            CTargetList::TextOfRecord(records, items[row + kTextAhead].data, column)) {
      __builtin_prefetch(text);
    }
  }
  if (row + kBytesAhead < items.size()) {
    if (const std::string* text =
            CTargetList::TextOfRecord(records, items[row + kBytesAhead].data, column)) {
      __builtin_prefetch(text->data());
    }
  }
  return TextOrEmpty(CTargetList::TextOfRecord(records, items[row].data, column));
}

}  // namespace

void CTargetList::DecideStartsOn(PreparedRows& rows, const std::vector<CFolderDisp>& records,
                                 const StartsOn& starts_on) {
  rows.check_hashes.resize(rows.items.size());
  for (std::size_t row = 0; row < rows.items.size(); ++row) {
    const std::string& file_name = RowTextReadingAhead(records, rows.items, kFileNameColumn, row);
    rows.check_hashes[row] = CheckHash(
        file_name, TextOrEmpty(TextOfRecord(records, rows.items[row].data, kConfigurationColumn)));
  }
  rows.starts_on.assign(rows.items.size(), true);
  if (!starts_on) {
    return;
  }
  for (std::size_t row = 0; row < rows.items.size(); ++row) {
    rows.starts_on[row] = starts_on(RowTextReadingAhead(records, rows.items, kFileNameColumn, row));
  }
}

namespace {

// How many rows a record gives (as PrepareRows numbers them), 0 past what a number addresses.
std::uint32_t RowsOfRecord(const CFolderDisp& record, std::size_t index) {
  if (index >= CTargetList::kMaxRecords) {
    return 0;
  }
  const std::size_t count =
      record.configuration_names.empty() ? 1 : record.configuration_names.size();
  return static_cast<std::uint32_t>(std::min<std::size_t>(count, CTargetList::kMaxConfigurations));
}

}  // namespace

void CTargetList::MatchShownRows(PreparedRows& rows, const std::vector<CFolderDisp>& records,
                                 std::shared_ptr<const std::vector<CFolderDisp>> shown) {
  if (!shown || rows.check_hashes.size() != rows.items.size()) {
    return;
  }
  // The places of the shown records' rows, and a table of them by hash.
  rows.shown_starts.assign(shown->size() + 1, 0);
  std::uint32_t places = 0;
  for (std::size_t r = 0; r < shown->size(); ++r) {
    rows.shown_starts[r] = places;
    places += RowsOfRecord((*shown)[r], r);
  }
  rows.shown_starts[shown->size()] = places;
  struct Slot {
    std::size_t hash = 0;
    std::uint32_t number = 0;  // the shown row's number
    bool used = false;
  };
  std::size_t size = 16;
  while (size < static_cast<std::size_t>(places) * 2) {
    size *= 2;
  }
  const std::size_t mask = size - 1;
  std::vector<Slot> slots(size);
  for (std::size_t r = 0; r < shown->size(); ++r) {
    for (std::uint32_t position = 0; position < RowsOfRecord((*shown)[r], r); ++position) {
      const std::uint32_t number = RowNumber(r, position);
      const std::size_t hash =
          CheckHash(TextOrEmpty(TextOfRecord(*shown, number, kFileNameColumn)),
                    TextOrEmpty(TextOfRecord(*shown, number, kConfigurationColumn)));
      std::size_t index = hash & mask;
      while (slots[index].used) {
        index = (index + 1) & mask;
      }
      slots[index] = {hash, number, true};
    }
  }
  rows.match_begins.assign(1, 0);
  rows.match_begins.reserve(rows.items.size() + 1);
  rows.shown_matches.clear();
  constexpr std::size_t kSlotAhead = 8;
  for (std::size_t row = 0; row < rows.items.size(); ++row) {
    if (row + kSlotAhead < rows.items.size()) {
      __builtin_prefetch(&slots[rows.check_hashes[row + kSlotAhead] & mask]);
    }
    const std::uint32_t number = rows.items[row].data;
    const std::string& file_name = RowTextReadingAhead(records, rows.items, kFileNameColumn, row);
    const std::string& configuration =
        TextOrEmpty(TextOfRecord(records, number, kConfigurationColumn));
    const std::size_t hash = rows.check_hashes[row];
    for (std::size_t index = hash & mask; slots[index].used; index = (index + 1) & mask) {
      const Slot& slot = slots[index];
      if (slot.hash == hash &&
          TextOrEmpty(TextOfRecord(*shown, slot.number, kFileNameColumn)) == file_name &&
          TextOrEmpty(TextOfRecord(*shown, slot.number, kConfigurationColumn)) == configuration) {
        rows.shown_matches.push_back(rows.shown_starts[slot.number >> 16] +
                                     (slot.number & 0xFFFFu));
      }
    }
    rows.match_begins.push_back(static_cast<std::uint32_t>(rows.shown_matches.size()));
  }
  rows.matched_records = std::move(shown);
}

std::optional<std::vector<signed char>> CTargetList::MatchedStates(const PreparedRows& rows) const {
  const std::vector<CFolderDisp>* shown = shown_->records.get();
  if (!rows.matched_records || rows.matched_records.get() != shown ||
      rows.shown_starts.size() != shown->size() + 1 ||
      rows.match_begins.size() != rows.items.size() + 1) {
    return std::nullopt;
  }
  // The shown rows' states by place, from the rows as they stand now (the user's marks).
  std::vector<signed char> shown_states(rows.shown_starts.back(), -1);
  for (const framework::ListItem& item : view_.Items()) {
    const std::size_t record = item.data >> 16;
    const std::uint32_t position = item.data & 0xFFFFu;
    if (record + 1 < rows.shown_starts.size() &&
        rows.shown_starts[record] + position < rows.shown_starts[record + 1]) {
      signed char& state = shown_states[rows.shown_starts[record] + position];
      state = std::max<signed char>(state, item.checked ? 1 : 0);
    }
  }
  // On when some alike row is on, off when alike rows are all off.
  std::vector<signed char> states(rows.items.size(), -1);
  for (std::size_t row = 0; row < rows.items.size(); ++row) {
    for (std::uint32_t m = rows.match_begins[row]; m < rows.match_begins[row + 1]; ++m) {
      states[row] = std::max(states[row], shown_states[rows.shown_matches[m]]);
    }
  }
  return states;
}

bool CTargetList::ApplyRows(PreparedRows rows, bool keep_checks, const StartsOn& starts_on) {
  return ApplyRowsKeepingOld(rows, keep_checks, starts_on, nullptr);
}

bool CTargetList::ApplyRowsKeepingOld(PreparedRows& rows, bool keep_checks,
                                      const StartsOn& starts_on,
                                      std::vector<CFolderDisp>* replaced_records) {
  const bool decided = rows.starts_on.size() == rows.items.size();
  const bool hashed = rows.check_hashes.size() == rows.items.size();
  {
    std::optional<std::vector<signed char>> matched;
    std::optional<ListedChecks> listed;
    if (keep_checks) {
      matched = MatchedStates(rows);
      if (!matched) {
        listed.emplace(view_);
      }
    }
    for (std::size_t row = 0; row < rows.items.size(); ++row) {
      framework::ListItem& item = rows.items[row];
      // The rows are in display order, so a record's texts are read only where needed; where
      // they are, the row gets its hash for the next refill that keeps checks.
      const auto name = [&] {
        return TextOrEmpty(TextOfRecord(*records_, item.data, kFileNameColumn));
      };
      const auto configuration = [&] {
        return TextOrEmpty(TextOfRecord(*records_, item.data, kConfigurationColumn));
      };
      if (hashed) {
        item.tag = rows.check_hashes[row];
      } else if (listed || (!decided && starts_on)) {
        item.tag = CheckHash(name(), configuration());
      }
      if (matched && (*matched)[row] >= 0) {
        item.checked = (*matched)[row] == 1;
        continue;
      }
      if (listed) {
        const int state = listed->StateOf(name(), configuration(), item.tag);
        if (state >= 0) {
          item.checked = state == 1;
          continue;
        }
      }
      if (decided) {
        item.checked = rows.starts_on[row];
      } else {
        item.checked = !starts_on || starts_on(name());
      }
    }
  }
  // What the rows were matched against is let go, so that the replaced records can be handed
  // back below.
  rows.matched_records.reset();
  // The new rows read the new records from here on, also while their checks are reported.
  std::shared_ptr<std::vector<CFolderDisp>> replaced = std::exchange(shown_->records, records_);
  rows.items = view_.ReplaceAllItems(std::move(rows.items));
  if (replaced_records != nullptr && replaced != records_ && replaced.use_count() == 1) {
    replaced_records->swap(*replaced);
  }
  return !rows.failed && rows.complete;
}

bool CTargetList::SwapIn(Refreshed& refreshed, bool keep_checks, const FillScope& scope,
                         const StartsOn& starts_on, bool starts_on_held) {
  if (refreshed.tables) {
    std::swap(material_tables_, *refreshed.tables);
  }
  if (!refreshed.files) {
    return Fill(keep_checks, scope, starts_on);
  }
  // The rows on show still read the records they were made from while their checks are taken.
  records_ = std::make_shared<std::vector<CFolderDisp>>(std::move(*refreshed.files));
  refreshed.files->clear();
  PreparedRows fill_rows;
  PreparedRows* rows = refreshed.rows ? &*refreshed.rows : nullptr;
  if (rows == nullptr || rows->sort_column != sort_column_ || rows->direction != FillDirection() ||
      !(rows->scope == scope)) {
    fill_rows = PrepareRows(*records_, scope, sort_column_, FillDirection(), collator_);
    rows = &fill_rows;
  } else if (!starts_on_held) {
    rows->starts_on.clear();
  }
  return ApplyRowsKeepingOld(*rows, keep_checks, starts_on, &*refreshed.files);
}

// Ascending rows A, C, E with key C give 1, in front of the equal row; descending rows E, C, A
// give 2, behind it. That matches the way PrepareRows orders ties. If no row qualifies, the result
// is the row count.
int CTargetList::FindInsertPosition(std::string_view key) const {
  // The refill keeps the rows in the locale order of the sort column, so the first row that
  // qualifies is found by halving instead of walking every row from the top.
  const bool ascending = Direction(sort_column_) != kDescending;
  int low = 0;
  int high = view_.ItemCount();
  while (low < high) {
    const int middle = low + (high - low) / 2;
    const int order = collator_.Compare(view_.ItemText(middle, sort_column_), key);
    const bool qualifies = ascending ? order >= 0 : order < 0;
    if (qualifies) {
      high = middle;
    } else {
      low = middle + 1;
    }
  }
  return low;
}

const std::string& CTargetList::Key(std::uint32_t number, int column) const {
  return TextOrEmpty(TextOfRecord(*records_, number, column));
}

int CTargetList::CompareRows(std::uint32_t first, std::uint32_t second, int column) const {
  const int direction = Direction(column);
  if (direction != kAscending && direction != kDescending) {
    return 0;
  }
  const std::string& first_key = Key(first, column);
  const std::string& second_key = Key(second, column);
  return direction == kAscending ? platform::CompareCodeUnits(first_key, second_key)
                                 : platform::CompareCodeUnits(second_key, first_key);
}

int CTargetList::Direction(int column) const {
  return ValidColumn(column) ? directions_[static_cast<std::size_t>(column)] : 0;
}

void CTargetList::ClickColumn(int column) {
  if (!ValidColumn(column) || view_.ItemCount() == 0) {
    return;
  }
  // A reference into directions_, so the change is remembered: a column not yet ascending becomes
  // ascending, and the next click reverses it.
  int& direction = directions_[static_cast<std::size_t>(column)];
  direction = direction == kAscending ? kDescending : kAscending;
  SortBy(column, direction);
  ShowSortImages();
}

void CTargetList::SortBy(int column, int direction) {
  if (!ValidColumn(column)) {
    return;
  }
  directions_[static_cast<std::size_t>(column)] = direction;
  sort_column_ = column;
  // Rows compare equal in any other direction, and a stable sort then moves nothing.
  if (direction != kAscending && direction != kDescending) {
    return;
  }
  // The order of CompareRows, with each row's key made once instead of per comparison.
  const std::vector<framework::ListItem>& items = view_.Items();
  std::string keys;
  std::vector<std::size_t> ends;
  ends.reserve(items.size());
  keys.reserve(items.size() * 64);
  for (std::size_t row = 0; row < items.size(); ++row) {
    platform::AppendCodeUnitSortKey(RowTextReadingAhead(*records_, items, column, row), keys);
    ends.push_back(keys.size());
  }
  view_.SortItemsByKeys(keys, ends, direction == kDescending);
}

void CTargetList::ShowSortImages() {
  for (int column = 0; column < kColumnCount; ++column) {
    int image = kBlankImage;
    if (column == sort_column_) {
      image = Direction(column) == kAscending ? kAscendingImage : kDescendingImage;
    }
    view_.SetColumnImage(column, image);
  }
}

void CTargetList::ToggleSelectedRows() {
  // Each row is flipped on its own, so a mixed selection is inverted rather than made uniform. The
  // last row handled ends up with the focus.
  for (const int row : view_.SelectedRows()) {
    view_.SetCheck(row, !view_.IsChecked(row));
    view_.SetSelected(row, true);
    view_.SetFocusedRow(row);
  }
}

void CTargetList::CheckAllRows(bool on) {
  for (int row = 0; row < view_.ItemCount(); ++row) {
    view_.SetCheck(row, on);
  }
}

void CTargetList::SelectNotBatched(const NotBatchedRule& rule) {
  std::vector<NotBatchedRow> rows;
  for (int row = 0; row < view_.ItemCount(); ++row) {
    rows.push_back({view_.ItemText(row, kPathColumn), view_.ItemText(row, kFileNameColumn),
                    view_.IsChecked(row)});
  }
  // The rule answers by position, in the order of the rows passed in. Rows without an answer keep
  // their check, and surplus answers are ignored.
  const std::vector<bool> checks = rule(rows);
  for (std::size_t row = 0; row < checks.size() && row < rows.size(); ++row) {
    view_.SetCheck(static_cast<int>(row), checks[row]);
  }
}

// Copies the rows in the order shown, so later changes to the view do not affect the result.
std::vector<CTargetRow> CTargetList::Rows() const {
  std::vector<CTargetRow> rows;
  for (int row = 0; row < view_.ItemCount(); ++row) {
    rows.push_back({view_.ItemText(row, kFileNameColumn), view_.ItemText(row, kConfigurationColumn),
                    view_.ItemText(row, kDateColumn), view_.ItemText(row, kPathColumn),
                    view_.IsChecked(row)});
  }
  return rows;
}
