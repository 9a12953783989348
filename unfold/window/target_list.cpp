#include "unfold/window/target_list.h"

#include <set>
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
    : view_(view), collator_(collator) {}

void CTargetList::CreateColumns(const std::function<std::string(int string_id)>& load_string) {
  for (int column = 0; column < kColumnCount; ++column) {
    view_.InsertColumn(column, load_string(kColumnTitles[column]), kColumnWidths[column]);
    view_.SetColumnImage(column, kBlankImage);
  }
}

std::uint32_t CTargetList::RowNumber(std::size_t record, std::size_t configuration) {
  return static_cast<std::uint32_t>(((record & 0xFFFFu) << 16) | (configuration & 0xFFFFu));
}

bool CTargetList::Fill(bool keep_checks, const FillScope& scope, const StartsOn& starts_on) {
  using NameAndConfiguration = std::pair<std::string, std::string>;
  std::set<NameAndConfiguration> on_rows;
  std::set<NameAndConfiguration> off_rows;
  if (keep_checks) {
    for (int row = 0; row < view_.ItemCount(); ++row) {
      (view_.IsChecked(row) ? on_rows : off_rows)
          .emplace(view_.ItemText(row, kFileNameColumn), view_.ItemText(row, kConfigurationColumn));
    }
  }
  if (!view_.DeleteAllItems()) {
    return false;
  }

  bool complete = true;
  for (std::size_t index = 0; index < records_.size(); ++index) {
    const CFolderDisp& record = records_[index];
    if (!scope.search_subfolders) {
      if (scope.target_folder.empty()) {
        return false;
      }
      if (record.folder != scope.target_folder) {
        continue;
      }
    }
    // A row number that wrapped would name another file, and a run would take the wrong one.
    if (index >= kMaxRecords) {
      complete = false;
      break;
    }
    const std::vector<std::string>& names = record.configuration_names;
    const std::size_t row_count = names.empty() ? 1 : names.size();
    for (std::size_t position = 0; position < row_count; ++position) {
      if (position >= kMaxConfigurations) {
        complete = false;
        break;
      }
      const std::string configuration = names.empty() ? std::string() : names[position];
      const std::uint32_t number = RowNumber(index, position);
      const std::string key =
          sort_column_ == kConfigurationColumn ? configuration : Key(number, sort_column_);
      const int row = view_.InsertItem(FindInsertPosition(key), record.file_name, number);
      view_.SetItemText(row, kConfigurationColumn, configuration);
      view_.SetItemText(row, kDateColumn, record.date_text);
      view_.SetItemText(row, kPathColumn, record.folder);

      bool on = false;
      const NameAndConfiguration pair{record.file_name, configuration};
      if (keep_checks && on_rows.contains(pair)) {
        on = true;
      } else if (keep_checks && off_rows.contains(pair)) {
        on = false;
      } else {
        on = !starts_on || starts_on(record.file_name);
      }
      view_.SetCheck(row, on);
    }
  }
  return complete;
}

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

std::string CTargetList::Key(std::uint32_t number, int column) const {
  const std::size_t index = number >> 16;
  const std::size_t position = number & 0xFFFFu;
  if (index >= records_.size()) {
    return {};
  }
  const CFolderDisp& record = records_[index];
  switch (column) {
    case kFileNameColumn:
      return record.file_name;
    case kConfigurationColumn:
      return position < record.configuration_names.size() ? record.configuration_names[position]
                                                          : std::string();
    case kDateColumn:
      return record.date_text;
    case kPathColumn:
      return record.folder;
    default:
      return {};
  }
}

int CTargetList::CompareRows(std::uint32_t first, std::uint32_t second, int column) const {
  const int direction = Direction(column);
  if (direction != kAscending && direction != kDescending) {
    return 0;
  }
  const std::string first_key = Key(first, column);
  const std::string second_key = Key(second, column);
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
  view_.SortItems([this, column](std::uint32_t first, std::uint32_t second) {
    return CompareRows(first, second, column);
  });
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
  const std::vector<bool> checks = rule(rows);
  for (std::size_t row = 0; row < checks.size() && row < rows.size(); ++row) {
    view_.SetCheck(static_cast<int>(row), checks[row]);
  }
}

std::vector<CTargetRow> CTargetList::Rows() const {
  std::vector<CTargetRow> rows;
  for (int row = 0; row < view_.ItemCount(); ++row) {
    rows.push_back({view_.ItemText(row, kFileNameColumn), view_.ItemText(row, kConfigurationColumn),
                    view_.ItemText(row, kDateColumn), view_.ItemText(row, kPathColumn),
                    view_.IsChecked(row)});
  }
  return rows;
}
