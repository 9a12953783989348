/*
 * Keeps the rows of a list view as one vector of items, where a row is known by its current index
 * and carries its texts, number and states with it when rows move. Reads of a row's text go
 * through TextOf, which takes it from the row itself or, for a row without texts, from the row
 * source. Changes of check, selection or focus pass through ChangeRow, which stores them and then
 * calls the observer. Insertion, deletion and sorting do not notify it, while ReplaceAllItems
 * reports the rows that arrive checked. Since an observer may change the list, row indexes are
 * tested again after it has run.
 */
#include "framework/list_view.h"

#include <algorithm>
#include <utility>

#include "framework/sort_key_order.h"
#include "framework/work_sharing.h"

namespace framework {

// An empty compare is replaced here because sorted insertion calls compare_ without testing it.
ListView::ListView(const ControlTemplate& definition, std::string text, TextCompare compare)
    : Control(definition, std::move(text)),
      compare_(compare ? std::move(compare) : TextCompare(CompareTextIgnoreCase)) {}

int ListView::InsertColumn(int index, std::string title, int width) {
  if (index < 0 || index > ColumnCount()) {
    index = ColumnCount();
  }
  columns_.insert(columns_.begin() + index, ListColumn{std::move(title), width, -1});
  // Rows that reach past the new column get an empty text there, so their later texts stay under
  // their own columns. Shorter rows need nothing, as TextOf reads a missing text as empty.
  for (Row& row : rows_) {
    if (static_cast<int>(row.texts.size()) > index) {
      row.texts.insert(row.texts.begin() + index, std::string());
    }
  }
  return index;
}

bool ListView::SetColumnImage(int column, int image) {
  if (column < 0 || column >= ColumnCount()) {
    return false;
  }
  columns_[static_cast<std::size_t>(column)].image = image;
  return true;
}

bool ListView::SetColumnTitle(int column, std::string title) {
  if (column < 0 || column >= ColumnCount()) {
    return false;
  }
  columns_[static_cast<std::size_t>(column)].title = std::move(title);
  return true;
}

int ListView::InsertItem(int index, std::string text, std::uint32_t data) {
  if (HasStyle(kStyleSorted)) {
    index = 0;
    // Going on while the result is <= 0 puts a new row after its equals: "b" inserted into "a",
    // "b", "c" lands at index 2.
    while (index < ItemCount() && compare_(TextOf(RowAt(index), 0), text) <= 0) {
      ++index;
    }
  } else if (index < 0 || index > ItemCount()) {
    index = ItemCount();
  }
  Row row;
  row.texts.assign(static_cast<std::size_t>(std::max(1, ColumnCount())), std::string());
  row.texts[0] = std::move(text);
  row.data = data;
  rows_.insert(rows_.begin() + index, std::move(row));
  return index;
}

bool ListView::DeleteItem(int row) {
  if (!ValidRow(row)) {
    return false;
  }
  rows_.erase(rows_.begin() + row);
  return true;
}

bool ListView::DeleteAllItems() {
  rows_.clear();
  return true;
}

std::vector<ListItem> ListView::ReplaceAllItems(std::vector<ListItem> items) {
  // After the swap items holds the old rows, which are returned at the end instead of being
  // destroyed here.
  std::swap(rows_, items);
  const std::size_t width = static_cast<std::size_t>(std::max(1, ColumnCount()));
  for (Row& row : rows_) {
    // A row without texts stays that way when there is a row source, because padding it with empty
    // texts would stop TextOf from asking the source.
    if (row.texts.size() < width && !(row_source_ && row.texts.empty())) {
      row.texts.resize(width);
    }
    row.selected = false;
    row.focused = false;
    row.checked = row.checked && HasCheckBoxes();
  }
  if (observer_) {
    // Runs only after all rows are in their final state, and reads the count afresh each time,
    // since the observer may alter the list.
    for (int row = 0; row < ItemCount(); ++row) {
      if (RowAt(row).checked) {
        ListItemChange change;
        change.row = row;
        change.checked = true;
        observer_(change);
      }
    }
  }
  return items;
}

std::string ListView::ItemText(int row, int column) const {
  if (!ValidRow(row)) {
    return {};
  }
  return TextOf(RowAt(row), column);
}

// The result refers to the row's own text, the source's text or a shared empty string, so it must
// not be kept across a change to whichever holds it.
const std::string& ListView::TextOf(const ListItem& item, int column) const {
  static const std::string kEmpty;
  if (column < 0) {
    return kEmpty;
  }
  if (item.texts.empty() && row_source_) {
    if (column >= ColumnCount()) {
      return kEmpty;
    }
    const std::string* text = row_source_(item.data, column);
    return text != nullptr ? *text : kEmpty;
  }
  if (column >= static_cast<int>(item.texts.size())) {
    return kEmpty;
  }
  return item.texts[static_cast<std::size_t>(column)];
}

bool ListView::SetItemText(int row, int column, std::string text) {
  if (!ValidRow(row) || column < 0 || column >= std::max(1, ColumnCount())) {
    return false;
  }
  Row& entry = RowAt(row);
  if (entry.texts.empty() && row_source_) {
    // The row's other texts stay as they were shown.
    std::vector<std::string> own(static_cast<std::size_t>(std::max(1, ColumnCount())));
    // Once a row has texts the source is no longer asked for it, so every column is copied before
    // one is replaced. With three columns and a write to column 1, columns 0 and 2 keep what the
    // source gave.
    for (std::size_t index = 0; index < own.size(); ++index) {
      own[index] = TextOf(entry, static_cast<int>(index));
    }
    entry.texts = std::move(own);
  }
  // A row can be shorter than the column count, since a column added at the end does not lengthen
  // existing rows.
  if (column >= static_cast<int>(entry.texts.size())) {
    entry.texts.resize(static_cast<std::size_t>(column) + 1);
  }
  entry.texts[static_cast<std::size_t>(column)] = std::move(text);
  return true;
}

std::uint32_t ListView::ItemData(int row) const {
  return ValidRow(row) ? RowAt(row).data : 0;
}

bool ListView::SetItemData(int row, std::uint32_t data) {
  if (!ValidRow(row)) {
    return false;
  }
  RowAt(row).data = data;
  return true;
}

bool ListView::IsChecked(int row) const {
  return ValidRow(row) && RowAt(row).checked;
}

bool ListView::SetCheck(int row, bool checked) {
  if (!ValidRow(row)) {
    return false;
  }
  const Row& entry = RowAt(row);
  // The states are passed by value, so the two left unchanged are read before ChangeRow writes or
  // notifies.
  ChangeRow(row, checked, entry.selected, entry.focused);
  return true;
}

bool ListView::IsSelected(int row) const {
  return ValidRow(row) && RowAt(row).selected;
}

bool ListView::SetSelected(int row, bool selected) {
  if (!ValidRow(row)) {
    return false;
  }
  if (selected && IsSingleSelection()) {
    for (int other = 0; other < ItemCount(); ++other) {
      if (other != row && ValidRow(other) && RowAt(other).selected) {
        const Row& entry = RowAt(other);
        ChangeRow(other, entry.checked, false, entry.focused);
      }
    }
  }
  if (!ValidRow(row)) {  // an observer may have deleted rows
    return false;
  }
  const Row& entry = RowAt(row);
  ChangeRow(row, entry.checked, selected, entry.focused);
  return true;
}

bool ListView::IsFocusedRow(int row) const {
  return ValidRow(row) && RowAt(row).focused;
}

// Clears the focus of the other rows first, so the old row's loss is reported before the new row's
// gain. Selection is left as it is.
bool ListView::SetFocusedRow(int row) {
  if (!ValidRow(row)) {
    return false;
  }
  for (int other = 0; other < ItemCount(); ++other) {
    if (other != row && RowAt(other).focused) {
      const Row& entry = RowAt(other);
      ChangeRow(other, entry.checked, entry.selected, false);
    }
  }
  if (!ValidRow(row)) {
    return false;
  }
  const Row& entry = RowAt(row);
  ChangeRow(row, entry.checked, entry.selected, true);
  return true;
}

std::vector<int> ListView::SelectedRows() const {
  std::vector<int> rows;
  for (int row = 0; row < ItemCount(); ++row) {
    if (RowAt(row).selected) {
      rows.push_back(row);
    }
  }
  return rows;
}

int ListView::NextSelected(int after) const {
  // Passing each result back in walks the selection: with rows 1 and 4 selected, -1 gives 1, then
  // 1 gives 4, then 4 gives -1.
  for (int row = std::max(0, after + 1); row < ItemCount(); ++row) {
    if (RowAt(row).selected) {
      return row;
    }
  }
  return -1;
}

void ListView::SortItems(const std::function<int(std::uint32_t, std::uint32_t)>& compare) {
  // The stable sort keeps rows that compare equal in their present order. Whole rows move, so
  // states and tags go with them.
  std::stable_sort(rows_.begin(), rows_.end(),
                   [&compare](const Row& a, const Row& b) { return compare(a.data, b.data) < 0; });
}

void ListView::SortItemsByKeys(std::vector<std::string> keys, bool descending) {
  std::string buffer;
  std::vector<std::size_t> ends;
  ends.reserve(keys.size());
  // Joins the keys for the overload below: "b", "" and "ac" become "bac" with ends 1, 1 and 3, an
  // empty key repeating the end before it.
  for (const std::string& key : keys) {
    buffer += key;
    ends.push_back(buffer.size());
  }
  SortItemsByKeys(buffer, ends, descending);
}

void ListView::SortItemsByKeys(std::string_view keys, const std::vector<std::size_t>& ends,
                               bool descending) {
  // Without exactly one key per row, or with a last end beyond the buffer, the order is left
  // untouched.
  if (ends.size() != rows_.size() || (!ends.empty() && ends.back() > keys.size())) {
    return;
  }
  // Rows of equal keys keep their order either way: backwards, the ascending order with equal
  // keys later row first gives it.
  const std::vector<std::uint32_t> order =
      SortKeyOrder(keys, ends, descending, WorkSharing::Shared());
  std::vector<Row> sorted;
  sorted.reserve(rows_.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    // For keys b, a, b in descending order, the order 1, 2, 0 read backwards gives rows 0, 2, 1,
    // so the two b rows keep their places relative to each other.
    sorted.push_back(std::move(rows_[order[descending ? order.size() - 1 - i : i]]));
  }
  rows_ = std::move(sorted);
}

void ListView::ChangeRow(int row, bool checked, bool selected, bool focused) {
  Row& entry = RowAt(row);
  ListItemChange change;
  change.row = row;
  change.was_checked = entry.checked;
  change.was_selected = entry.selected;
  change.was_focused = entry.focused;
  // A list without check boxes never stores a check here, so SetCheck on it changes nothing yet
  // still returns true for a valid row.
  change.checked = HasCheckBoxes() ? checked : false;
  change.selected = selected;
  change.focused = focused;
  // Setting a state a row already has is not reported, which also ends the recursion when an
  // observer sets the same state again.
  if (change.was_checked == change.checked && change.was_selected == change.selected &&
      change.was_focused == change.focused) {
    return;
  }
  entry.checked = change.checked;
  entry.selected = change.selected;
  entry.focused = change.focused;
  // Called last, when the row already holds its new states. The observer may delete rows, so entry
  // must not be used after it.
  if (observer_) {
    observer_(change);
  }
}

}  // namespace framework
