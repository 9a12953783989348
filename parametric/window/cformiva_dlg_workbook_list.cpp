// The workbook list: refreshing it from the target folder, its check marks and result texts,
// and sorting by a column.

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "framework/resource_context.h"
#include "parametric/engine/formiva_control_ids.h"
#include "parametric/window/cformiva_dlg.h"
#include "platform/clock.h"
#include "platform/collation.h"
#include "platform/file_system.h"

namespace {

namespace ids = formiva_ids;
namespace strings = formiva_strings;

// Columns of the list.
constexpr int kNameColumn = 0;
constexpr int kResultColumn = 1;
constexpr int kDateColumn = 2;
constexpr int kFolderColumn = 3;
// Bounds the header loop and the column check in SortByColumn, so it must grow with the columns
// above.
constexpr int kColumnCount = 4;

// Header images of the sort strip.
constexpr int kAscendingImage = 0;
constexpr int kDescendingImage = 1;
constexpr int kBlankImage = 2;

// A network folder may take a while to come up: tests this often, a second apart.
constexpr int kFolderTests = 10;
constexpr std::uint32_t kFolderPauseMs = 1000;

}  // namespace

// Inserts the columns in index order, since the rest of the code addresses them by these numbers.
// The caption of the result column comes from the engine, not from the string resources.
void CFormivaDlg::BuildWorkbookColumns() {
  framework::ListView& list = ListAt(ids::kWorkbookList);
  std::string result_caption;
  engine_->ReadResultCaption(result_caption);
  list.InsertColumn(kNameColumn, LoadProgramString(strings::kFileNameCaption), 130);
  list.InsertColumn(kResultColumn, result_caption, 130);
  list.InsertColumn(kDateColumn, LoadProgramString(strings::kDateCaption), 60);
  list.InsertColumn(kFolderColumn, LoadProgramString(strings::kPathCaption), 130);
  ShowSortImages();
}

// Name and result each keep their own direction; date and folder share one.
bool CFormivaDlg::IsAscending(int column) const {
  switch (column) {
    case kNameColumn:
      return sort_.name_ascending;
    case kResultColumn:
      return sort_.result_ascending;
    default:
      return sort_.date_path_ascending;
  }
}

void CFormivaDlg::ShowSortImages() {
  framework::ListView& list = ListAt(ids::kWorkbookList);
  for (int column = 0; column < kColumnCount; ++column) {
    if (column == sort_.column) {
      list.SetColumnImage(column, IsAscending(column) ? kAscendingImage : kDescendingImage);
    } else {
      list.SetColumnImage(column, kBlankImage);
    }
  }
}

// The text of a record as its column shows it, used as the sort key both when filling and when
// sorting. The index must be within collection_; it is not checked here.
std::string CFormivaDlg::ColumnText(std::size_t record_index, int column) const {
  const parametric::CFolderDisp& record = collection_[record_index];
  switch (column) {
    case kNameColumn:
      return record.file_name;
    case kResultColumn:
      return StatusTextFor(record_index);
    case kDateColumn:
      return record.date_text;
    default:
      return record.folder;
  }
}

// Reads the target folder again and rebuilds the rows. Returns false if the folder is missing or
// empty text, or if the list could not be filled. Up to ten tests, each failure followed by a
// second's pause, give a slow folder time to appear.
bool CFormivaDlg::RefreshWorkbookList(bool keep_checks) {
  ExchangeValues(true);
  std::string folder = CurrentTargetFolder();
  platform::FileSystem& file_system = ports_.engine.file_system;
  bool found = false;
  for (int test = 0; test < kFolderTests && !found; ++test) {
    found = file_system.IsDirectory(folder);
    if (!found) {
      ports_.clock.Sleep(kFolderPauseMs);
    }
  }
  if (!found && folder_warning_allowed_) {
    // Off while the message is open, so that a refresh arriving meanwhile does not open a second
    // one.
    folder_warning_allowed_ = false;
    ShowError(strings::kTargetFolderMissing);
    folder_warning_allowed_ = true;
    framework::ComboBox& target = ComboAt(ids::kTargetFolder);
    // The missing folder leaves the history and the next entry takes its place; with no entry left
    // the box is emptied. The values are then read again so that values_ agrees with the box.
    target.DeleteString(0);
    if (target.Count() > 0) {
      target.SetCurSel(0);
    } else {
      target.SetText(std::string());
    }
    ExchangeValues(true);
    SetFocus(ids::kTargetFolder);
    return false;
  }
  // While the warning is showing, a further refresh goes on with the rows it has.
  if (folder.empty()) {
    return false;
  }
  if (found) {
    // From here the indexes stored in the rows no longer fit the records, until FillWorkbookList
    // rebuilds the rows.
    collection_.clear();
    engine_->CollectWorkbooks(folder, collection_, Dialog::IsChecked(ids::kSubFolder));
  }
  return FillWorkbookList(keep_checks);
}

// Rebuilds the rows from collection_ in the current sort order. With keep_checks the marks are
// carried over by file name, and the names must be gathered before the rows are deleted.
bool CFormivaDlg::FillWorkbookList(bool keep_checks) {
  framework::ListView& list = ListAt(ids::kWorkbookList);
  std::set<std::string> checked_names;
  std::set<std::string> unchecked_names;
  if (keep_checks) {
    for (int row = 0; row < list.ItemCount(); ++row) {
      (list.IsChecked(row) ? checked_names : unchecked_names).insert(list.ItemText(row, 0));
    }
  }
  if (!list.DeleteAllItems()) {
    return false;
  }
  // Results of workbooks that have left the collection are dropped, so the map does not keep
  // growing over repeated refreshes.
  if (keep_checks) {
    std::set<std::string> paths;
    for (const parametric::CFolderDisp& record : collection_) {
      paths.insert(record.FullPath());
    }
    std::erase_if(result_texts_,
                  [&paths](const auto& entry) { return !paths.contains(entry.first); });
  }

  const platform::Collator& collator = ports_.engine.collator;
  const bool with_subfolders = Dialog::IsChecked(ids::kSubFolder);
  const std::string target_text = ItemText(ids::kTargetFolder);
  const bool ascending = IsAscending(sort_.column);
  for (std::size_t index = 0; index < collection_.size(); ++index) {
    const parametric::CFolderDisp& record = collection_[index];
    if (!with_subfolders) {
      if (target_text.empty()) {
        return false;
      }
      // The folder must match the text of the box exactly; records from other folders stay in
      // collection_ but get no row.
      if (record.folder != target_text) {
        continue;
      }
    }
    const std::string key = ColumnText(index, sort_.column);
    int position = 0;
    // Finds the place among the rows already inserted. Ascending, with rows "a" and "c", the key
    // "b" passes "a" and stops at "c", so it goes to position 1. Equal keys stop the ascending
    // search but not the descending one.
    while (position < list.ItemCount()) {
      const int order = collator.Compare(list.ItemText(position, sort_.column), key);
      if (ascending ? order >= 0 : order < 0) {
        break;
      }
      ++position;
    }
    // The record's index travels with the row as its data; SortByColumn gets these numbers back,
    // so they hold only as long as collection_ is unchanged.
    const int row = list.InsertItem(position, record.file_name, static_cast<std::uint32_t>(index));
    list.SetItemText(row, kResultColumn, StatusTextFor(index));
    list.SetItemText(row, kDateColumn, record.date_text);
    list.SetItemText(row, kFolderColumn, record.folder);

    bool checked = values_.list_default_check;
    if (keep_checks) {
      // A name found in both sets, from two folders, counts as checked. A name in neither is new
      // and keeps the default.
      if (checked_names.contains(record.file_name)) {
        checked = true;
      } else if (unchecked_names.contains(record.file_name)) {
        checked = false;
      }
    }
    list.SetCheck(row, checked);
  }
  return true;
}

// An empty path sets the general text, which shows for every workbook without a result of its own.
void CFormivaDlg::RecordStatus(const std::string& path, const std::string& text) {
  if (path.empty()) {
    general_result_text_ = text;
  } else {
    result_texts_[path] = text;
  }
}

// Looks up by full path, so files of the same name in different folders keep separate results. An
// index past the end gives the general text.
std::string CFormivaDlg::StatusTextFor(std::size_t record_index) const {
  if (record_index >= collection_.size()) {
    return general_result_text_;
  }
  const auto found = result_texts_.find(collection_[record_index].FullPath());
  return found == result_texts_.end() ? general_result_text_ : found->second;
}

void CFormivaDlg::SetAllChecks(bool checked) {
  framework::ListView& list = ListAt(ids::kWorkbookList);
  for (int row = 0; row < list.ItemCount(); ++row) {
    list.SetCheck(row, checked);
  }
}

// Column 3 sorts like column 2: it flips the direction flag the two share, sorts by the folder
// text and shows that direction in its header; every other header shows the blank image.
void CFormivaDlg::SortByColumn(int column) {
  framework::ListView& list = ListAt(ids::kWorkbookList);
  // Tested before any flag flips, so a click on an empty list does not change the direction.
  if (list.ItemCount() == 0 || column < 0 || column >= kColumnCount) {
    return;
  }
  switch (column) {
    case kNameColumn:
      sort_.name_ascending = !sort_.name_ascending;
      break;
    case kResultColumn:
      sort_.result_ascending = !sort_.result_ascending;
      break;
    default:
      sort_.date_path_ascending = !sort_.date_path_ascending;
      break;
  }
  // Set after the flip and before ShowSortImages, which reads both the column and its direction.
  sort_.column = column;
  const bool ascending = IsAscending(column);
  // The two numbers are record indexes, not row positions. The comparison goes by code units, so
  // "Z" comes before "a".
  list.SortItems([this, column, ascending](std::uint32_t a, std::uint32_t b) {
    const int order = platform::CompareCodeUnits(ColumnText(a, column), ColumnText(b, column));
    return ascending ? order : -order;
  });
  ShowSortImages();
}
