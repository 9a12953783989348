#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/control.h"

namespace framework {

struct ListColumn {
  std::string title;
  int width = 0;
  int image = -1;  // header image index; -1 for none
};

// What changed in one row; sent for every change of check, selection or focus, whether the
// user or the program made it, as the platform's list view does.
struct ListItemChange {
  int row = -1;
  bool was_checked = false;
  bool checked = false;
  bool was_selected = false;
  bool selected = false;
  bool was_focused = false;
  bool focused = false;

  bool CheckChanged() const { return was_checked != checked; }
  bool SelectionChanged() const { return was_selected != selected; }
};

// One row of a list view: its texts by column, its 32-bit number and its states. A row without
// texts of its own shows the texts its list's row source gives for its number.
struct ListItem {
  std::vector<std::string> texts;
  std::uint32_t data = 0;
  bool checked = false;
  bool selected = false;
  bool focused = false;
  // The owner's own number for the row (0: none), kept with it through sorts and replacements.
  std::uint64_t tag = 0;
};

// A report-style list view: columns, rows of texts, a check box and a 32-bit number per row,
// single or multiple selection (kStyleSingleSelection), sorted insertion (kStyleSorted).
class ListView : public Control {
 public:
  // The text of a numbered row in a column, held by whoever numbered the rows; nullptr for an
  // empty text.
  using RowTextSource = std::function<const std::string*(std::uint32_t data, int column)>;

  ListView(const ControlTemplate& definition, std::string text, TextCompare compare);

  // Columns.
  int InsertColumn(int index, std::string title, int width);
  int ColumnCount() const { return static_cast<int>(columns_.size()); }
  const ListColumn& Column(int index) const { return columns_.at(static_cast<std::size_t>(index)); }
  bool SetColumnImage(int column, int image);
  bool SetColumnTitle(int column, std::string title);

  bool HasCheckBoxes() const { return HasStyle(kStyleCheckBoxes); }
  bool IsSingleSelection() const { return HasStyle(kStyleSingleSelection); }

  // Rows. InsertItem puts the row at index (clamped to the rows there are), or in order of
  // the first column's text when the list is sorted, and returns where it went.
  int InsertItem(int index, std::string text, std::uint32_t data = 0);
  bool DeleteItem(int row);
  bool DeleteAllItems();
  // Replaces every row with these, in this order, in one step (neither selected nor focused;
  // checked only with check boxes; rows without texts keep none when there is a row source). Each
  // row that comes checked is reported to the observer as a check that changed, as setting it after
  // the insertion would be. Gives back the rows it replaced, so that the caller decides where they
  // are freed.
  std::vector<ListItem> ReplaceAllItems(std::vector<ListItem> items);
  int ItemCount() const { return static_cast<int>(rows_.size()); }
  // The rows as they stand, for reading many at once.
  const std::vector<ListItem>& Items() const { return rows_; }

  // Where rows without texts of their own take their texts from, so that a list of many
  // numbered records shows them without a copy of each text. Its columns are the list's, so
  // columns are inserted before such rows; a row given a text of its own keeps all of its texts.
  void SetRowTextSource(RowTextSource source) { row_source_ = std::move(source); }

  // Texts of a row: empty for a row or column out of range.
  std::string ItemText(int row, int column) const;
  // The same for a row of Items(), without a copy.
  const std::string& TextOf(const ListItem& item, int column) const;
  bool SetItemText(int row, int column, std::string text);
  std::uint32_t ItemData(int row) const;
  bool SetItemData(int row, std::uint32_t data);

  bool IsChecked(int row) const;
  bool SetCheck(int row, bool checked);
  bool IsSelected(int row) const;
  // Selecting a row of a single-selection list deselects the others first.
  bool SetSelected(int row, bool selected);
  bool IsFocusedRow(int row) const;
  bool SetFocusedRow(int row);
  std::vector<int> SelectedRows() const;
  // The first selected row after `after` (-1: from the top); -1 when none.
  int NextSelected(int after = -1) const;

  // Reorders the rows with a comparison of their numbers, like the platform's sort message.
  void SortItems(const std::function<int(std::uint32_t, std::uint32_t)>& compare);
  // The same reordering when each row's order is given by a key made once per row: keys[row]
  // belongs to the row at that index, and rows are ordered by their keys as byte strings
  // (largest first when descending); rows with equal keys keep their order.
  void SortItemsByKeys(std::vector<std::string> keys, bool descending);
  // The same with the keys one after the other in one buffer, row i's ending at ends[i].
  void SortItemsByKeys(std::string_view keys, const std::vector<std::size_t>& ends,
                       bool descending);

  // Set by the dialog: receives every row change.
  void SetChangeObserver(std::function<void(const ListItemChange&)> observer) {
    observer_ = std::move(observer);
  }

 private:
  using Row = ListItem;
  bool ValidRow(int row) const { return row >= 0 && row < ItemCount(); }
  Row& RowAt(int row) { return rows_[static_cast<std::size_t>(row)]; }
  const Row& RowAt(int row) const { return rows_[static_cast<std::size_t>(row)]; }
  // Applies a change of one row's states and tells the observer.
  void ChangeRow(int row, bool checked, bool selected, bool focused);

  std::vector<ListColumn> columns_;
  std::vector<Row> rows_;
  RowTextSource row_source_;
  TextCompare compare_;
  std::function<void(const ListItemChange&)> observer_;
};

}  // namespace framework
