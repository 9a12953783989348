/*
 * Keeps a virtual report list in step with its model. Painting pulls text and check marks straight
 * from the model through the OnGetItem overrides, while Sync pushes what the control stores
 * itself: columns, row count and selection. To avoid needless native calls, Sync compares the
 * model with a record of what was last shown, and a digest of the visible rows decides whether
 * they need a repaint.
 */
#include "frontends/wx/model_list_ctrl.h"

#include <algorithm>
#include <functional>

#include "frontends/wx/images.h"
#include "resources/images.h"

namespace wxgui {
namespace {

long ListStyle(const framework::ListView& model) {
  long style = wxLC_REPORT | wxLC_VIRTUAL;
  if (model.IsSingleSelection()) {
    style |= wxLC_SINGLE_SEL;
  }
  style |= model.HasStyle(framework::kStyleBorder) ? wxBORDER_SUNKEN : wxBORDER_NONE;
  return style;
}

// The sort images are small: the size of the first one.
wxSize HeaderImageSize() {
  const wxBitmap first = ImageBitmap(resources::kSortImages[0]);
  return first.IsOk() ? first.GetSize() : wxSize(16, 16);
}

}  // namespace

ModelListCtrl::ModelListCtrl(wxWindow* parent, const wxRect& rect, framework::ListView& model)
    : wxListCtrl(parent, wxID_ANY, rect.GetPosition(), rect.GetSize(), ListStyle(model)),
      model_(model),
      header_images_(HeaderImageSize().GetWidth(), HeaderImageSize().GetHeight(), true) {
  // A column's image number is an index into this list, so the images must be added in the order
  // of kSortImages.
  for (std::string_view name : resources::kSortImages) {
    header_images_.Add(ImageBitmap(name));
  }
  // The header's sort images come from the small image list; rows show no image.
  SetImageList(&header_images_, wxIMAGE_LIST_SMALL);
  if (model_.HasCheckBoxes()) {
    EnableCheckBoxes(true);
  }
}

wxString ModelListCtrl::OnGetItemText(long item, long column) const {
  return wxString::FromUTF8(model_.ItemText(static_cast<int>(item), static_cast<int>(column)));
}

bool ModelListCtrl::OnGetItemIsChecked(long item) const {
  return model_.IsChecked(static_cast<int>(item));
}

int ModelListCtrl::OnGetItemImage(long /*item*/) const {
  return -1;
}

void ModelListCtrl::Sync() {
  SyncColumns();
  const long count = model_.ItemCount();
  bool repaint = false;
  // The count starts at -1, so the first sync sets it and repaints even for an empty model.
  if (count != shown_count_) {
    SetItemCount(count);
    shown_count_ = count;
    repaint = true;
  }
  // Runs after the count is set, since a row must exist in the control before it can be selected.
  SyncSelection();
  const long first = GetTopItem();
  // The extra row covers one that is partly visible at the bottom. With 100 rows, 20 per page and
  // row 10 on top, last is min(100, 31) - 1 = 30; with no rows it is -1, which leads to the full
  // refresh below.
  const long last = std::min(count, first + GetCountPerPage() + 1) - 1;
  const std::uint64_t digest = VisibleDigest(first, last);
  if (repaint || digest != shown_digest_) {
    shown_digest_ = digest;
    if (count > 0 && last >= first) {
      RefreshItems(first, last);
    } else {
      Refresh();
    }
  }
}

void ModelListCtrl::SyncColumns() {
  const int count = model_.ColumnCount();
  // Surplus columns go from the right, so the remaining indexes still match their entries in
  // shown_columns_.
  while (GetColumnCount() > count) {
    DeleteColumn(GetColumnCount() - 1);
  }
  shown_columns_.resize(static_cast<std::size_t>(count));
  for (int index = 0; index < count; ++index) {
    const framework::ListColumn& column = model_.Column(index);
    framework::ListColumn& shown = shown_columns_[static_cast<std::size_t>(index)];
    if (index >= GetColumnCount()) {
      InsertColumn(index, wxString::FromUTF8(column.title), wxLIST_FORMAT_LEFT, column.width);
      shown.title = column.title;
      shown.width = column.width;
      // A new column has no image yet; recording -1 lets the next check set one if the model asks
      // for it.
      shown.image = -1;
    }
    if (shown.title != column.title || shown.image != column.image) {
      wxListItem item;
      item.SetMask(wxLIST_MASK_TEXT | wxLIST_MASK_IMAGE);
      item.SetText(wxString::FromUTF8(column.title));
      item.SetImage(column.image);
      SetColumn(index, item);
      shown.title = column.title;
      shown.image = column.image;
    }
    if (shown.width != column.width) {
      SetColumnWidth(index, column.width);
      shown.width = column.width;
    }
  }
}

std::vector<int> ModelListCtrl::NativeSelection() const {
  std::vector<int> rows;
  // Starting at -1 makes the search include row 0, and it walks upwards, so the result is in
  // ascending order.
  for (long row = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
       row = GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) {
    rows.push_back(static_cast<int>(row));
  }
  return rows;
}

void ModelListCtrl::SyncSelection() {
  const std::vector<int> wanted = model_.SelectedRows();
  const std::vector<int> shown = NativeSelection();
  if (wanted == shown) {
    return;
  }
  // Only the differences are applied: with rows 2 and 5 wanted and 2 and 3 shown, 3 is cleared, 5
  // is set and 2 is left alone. The binary searches need both lists in ascending order.
  for (int row : shown) {
    if (!std::binary_search(wanted.begin(), wanted.end(), row)) {
      SetItemState(row, 0, wxLIST_STATE_SELECTED);
    }
  }
  for (int row : wanted) {
    if (!std::binary_search(shown.begin(), shown.end(), row)) {
      SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }
  }
}

// Each step folds in a value and then multiplies, wrapping on overflow, so the order of the values
// counts as well as the values. Selection is left out because SyncSelection handles it.
std::uint64_t ModelListCtrl::VisibleDigest(long first, long last) const {
  std::uint64_t digest = 1469598103934665603ull;
  const auto mix = [&digest](std::uint64_t value) {
    digest ^= value;
    digest *= 1099511628211ull;
  };
  // Scrolling to other rows with the same texts still changes the digest.
  mix(static_cast<std::uint64_t>(first));
  const std::vector<framework::ListItem>& rows = model_.Items();
  // The bounds keep the index inside the model's rows whatever range the control reports.
  for (long row = std::max(0L, first); row <= last && row < static_cast<long>(rows.size()); ++row) {
    const framework::ListItem& item = rows[static_cast<std::size_t>(row)];
    mix(item.checked ? 3 : 5);
    for (int column = 0; column < model_.ColumnCount(); ++column) {
      mix(std::hash<std::string>{}(model_.TextOf(item, column)));
    }
  }
  return digest;
}

}  // namespace wxgui
