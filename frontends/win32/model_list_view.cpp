/*
 * Keeps a virtual list view control in step with a list model. Sync pushes what the control must
 * hold itself (columns, row count, selection) and compares it with the shown_ members, the record
 * of the last push, so an unchanged model costs few messages. Texts and check boxes go the other
 * way: the control asks while painting and FillDisplayInfo answers from the model, so a changed
 * row needs just an invalidation.
 */
#include "frontends/win32/model_list_view.h"

#include <algorithm>

#include "frontends/win32/win32_images.h"
#include "platform/win32/win32_text.h"

namespace win32gui {
namespace {

// State images of a list with check boxes: 1 unchecked, 2 checked.
UINT CheckStateImage(bool checked) {
  // The index is shifted into bits 12 to 15 of the item state: unchecked gives 0x1000, checked
  // 0x2000.
  return INDEXTOSTATEIMAGEMASK(checked ? 2u : 1u);
}

// The product wraps modulo 2^64, as unsigned arithmetic does, and the result depends on the order
// of the values.
std::uint64_t Mix(std::uint64_t digest, std::uint64_t value) {
  // FNV-1a over the values, enough to notice a changed row.
  digest ^= value;
  return digest * 1099511628211ull;
}

}  // namespace

// Sets styles only; columns and rows come with the first Sync. shown_count_ starts at -1, so that
// Sync sets a count even for an empty list.
ModelListView::ModelListView(HWND list, framework::ListView& model) : list_(list), model_(model) {
  DWORD extended = LVS_EX_DOUBLEBUFFER;
  if (model_.HasCheckBoxes()) {
    extended |= LVS_EX_CHECKBOXES;
  }
  if (model_.HasStyle(framework::kStyleFullRowSelect)) {
    extended |= LVS_EX_FULLROWSELECT;
  }
  ListView_SetExtendedListViewStyle(list_, extended);
  // The check boxes' states are asked for with the texts, since the rows are the model's.
  if (model_.HasCheckBoxes()) {
    ListView_SetCallbackMask(list_, LVIS_STATEIMAGEMASK);
  }
}

ModelListView::~ModelListView() {
  // The header does not own the image list, so it is detached first and then destroyed here.
  if (sort_images_ != nullptr) {
    Header_SetImageList(ListView_GetHeader(list_), nullptr);
    ImageList_Destroy(sort_images_);
  }
}

void ModelListView::Sync() {
  SyncColumns();
  const int count = model_.ItemCount();
  bool repaint = false;
  if (count != shown_count_) {
    // LVSICF_NOSCROLL keeps the scroll position when the count changes.
    ListView_SetItemCountEx(list_, count, LVSICF_NOSCROLL);
    shown_count_ = count;
    repaint = true;
  }
  const int top = ListView_GetTopIndex(list_);
  // The page count leaves out a partly visible bottom row, so the range reaches one row further:
  // top 10 with 20 per page gives rows 10 to 30. An empty list gives -1, and the digest loop does
  // not run.
  const int last = std::min(count - 1, top + ListView_GetCountPerPage(list_));
  const std::uint64_t digest = VisibleDigest(top, last);
  if (digest != shown_digest_) {
    shown_digest_ = digest;
    repaint = true;
  }
  // Comes after the count, since a state can be set only on a row the control knows of.
  SyncSelection();
  if (repaint) {
    InvalidateRect(list_, nullptr, FALSE);
  }
}

void ModelListView::SyncColumns() {
  const int count = model_.ColumnCount();
  // The model's widths are compared, not the control's: a width the user dragged stays until the
  // model's columns change and are all inserted anew.
  bool same = static_cast<int>(shown_columns_.size()) == count;
  for (int i = 0; same && i < count; ++i) {
    const framework::ListColumn& column = model_.Column(i);
    const framework::ListColumn& shown = shown_columns_[static_cast<std::size_t>(i)];
    same =
        column.title == shown.title && column.width == shown.width && column.image == shown.image;
  }
  if (same) {
    return;
  }
  while (ListView_DeleteColumn(list_, 0)) {
  }
  shown_columns_.clear();
  for (int i = 0; i < count; ++i) {
    const framework::ListColumn& column = model_.Column(i);
    std::wstring title = platform::WideText(column.title);
    LVCOLUMNW native{};
    native.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    native.pszText = title.data();
    native.cx = column.width;
    native.iSubItem = i;
    SendMessageW(list_, LVM_INSERTCOLUMNW, static_cast<WPARAM>(i),
                 reinterpret_cast<LPARAM>(&native));
    if (column.image >= 0) {
      ShowHeaderImage(i, column.image);
    }
    shown_columns_.push_back(column);
  }
}

void ModelListView::ShowHeaderImage(int column, int image) {
  HWND header = ListView_GetHeader(list_);
  if (sort_images_ == nullptr) {
    sort_images_ = MakeSortImages();
    // Without images the column keeps its plain title, and the next call tries again.
    if (sort_images_ == nullptr) {
      return;
    }
    Header_SetImageList(header, sort_images_);
  }
  // The image sits right of the title, as the sort mark of a column does.
  HDITEMW item{};
  // The format is read first so that the alignment and text flags survive the write.
  item.mask = HDI_FORMAT;
  SendMessageW(header, HDM_GETITEMW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&item));
  item.mask = HDI_FORMAT | HDI_IMAGE;
  item.fmt |= HDF_IMAGE | HDF_BITMAP_ON_RIGHT;
  item.iImage = image;
  SendMessageW(header, HDM_SETITEMW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&item));
}

void ModelListView::SyncSelection() {
  std::vector<int> wanted = model_.SelectedRows();
  // The control is asked too, since the user may have selected rows the model did not take: with 3
  // wanted and last shown but 5 selected natively, the selection is set again.
  if (wanted == shown_selection_ && wanted == NativeSelection()) {
    return;
  }
  // Owner-data lists keep only the selection: it is set again from the model as a whole.
  ListView_SetItemState(list_, -1, 0, LVIS_SELECTED);
  for (int row : wanted) {
    ListView_SetItemState(list_, row, LVIS_SELECTED, LVIS_SELECTED);
  }
  for (int row = 0; row < model_.ItemCount(); ++row) {
    if (model_.IsFocusedRow(row)) {
      ListView_SetItemState(list_, row, LVIS_FOCUSED, LVIS_FOCUSED);
      break;
    }
  }
  shown_selection_ = std::move(wanted);
}

std::vector<int> ModelListView::NativeSelection() const {
  std::vector<int> rows;
  // The search begins after the given row, so -1 includes row 0.
  int row = -1;
  while ((row = ListView_GetNextItem(list_, row, LVNI_SELECTED)) >= 0) {
    rows.push_back(row);
  }
  return rows;
}

void ModelListView::FillDisplayInfo(NMLVDISPINFOW& info) {
  LVITEMW& item = info.item;
  // The control may still ask for rows of its old count after the model has shrunk and before the
  // next Sync.
  if (item.iItem < 0 || item.iItem >= model_.ItemCount()) {
    return;
  }
  const framework::ListItem& row = model_.Items()[static_cast<std::size_t>(item.iItem)];
  if ((item.mask & LVIF_TEXT) != 0 && item.pszText != nullptr && item.cchTextMax > 0) {
    text_buffer_ = platform::WideText(model_.TextOf(row, item.iSubItem));
    // cchTextMax counts the terminator: with 260, a text of 300 characters is cut to 259.
    const std::size_t room = static_cast<std::size_t>(item.cchTextMax) - 1;
    const std::size_t length = std::min(room, text_buffer_.size());
    std::copy_n(text_buffer_.data(), length, item.pszText);
    item.pszText[length] = L'\0';
  }
  if ((item.mask & LVIF_STATE) != 0 && model_.HasCheckBoxes()) {
    constexpr UINT kStateImages = LVIS_STATEIMAGEMASK;
    item.state = (item.state & ~kStateImages) | CheckStateImage(row.checked);
    item.stateMask |= kStateImages;
  }
}

int ModelListView::CheckBoxRowAt(POINT point) const {
  LVHITTESTINFO hit{};
  hit.pt = point;
  const int row = ListView_HitTest(list_, &hit);
  // LVHT_ABOVE shares the value of LVHT_ONITEMSTATEICON, but a point above the list has row -1, so
  // the answer is still none.
  return (hit.flags & LVHT_ONITEMSTATEICON) != 0 ? row : -1;
}

std::uint64_t ModelListView::VisibleDigest(int first, int last) const {
  std::uint64_t digest = 14695981039346656037ull;
  for (int row = std::max(first, 0); row <= last; ++row) {
    const framework::ListItem& item = model_.Items()[static_cast<std::size_t>(row)];
    digest = Mix(digest, item.checked ? 1u : 0u);
    for (int column = 0; column < model_.ColumnCount(); ++column) {
      for (char c : model_.TextOf(item, column)) {
        digest = Mix(digest, static_cast<unsigned char>(c));
      }
      // No byte has the value 0x100, so it marks the cell's end: "ab", "c" and "a", "bc" feed
      // different sequences.
      digest = Mix(digest, 0x100);
    }
  }
  return digest;
}

}  // namespace win32gui
