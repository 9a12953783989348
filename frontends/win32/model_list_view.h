#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/list_view.h"
#include "frontends/win32/win32_api.h"

namespace win32gui {

// A list view model shown by a virtual (owner-data) report list view: the control holds no
// rows, it asks for the texts and check boxes of the rows it paints, so that a refill of many
// thousand rows costs one count and a repaint.
class ModelListView {
 public:
  ModelListView(HWND list, framework::ListView& model);
  ~ModelListView();
  ModelListView(const ModelListView&) = delete;
  ModelListView& operator=(const ModelListView&) = delete;

  HWND Handle() const { return list_; }

  // Shows the model's columns, row count, visible rows and selection again.
  void Sync();
  // The rows selected in the control, in order.
  std::vector<int> NativeSelection() const;

  // Answers LVN_GETDISPINFOW from the model; the text stays valid until the next call.
  void FillDisplayInfo(NMLVDISPINFOW& info);
  // The row whose check box is at a point of the list's client area; -1 for none.
  int CheckBoxRowAt(POINT point) const;

 private:
  void SyncColumns();
  void SyncSelection();
  void ShowHeaderImage(int column, int image);
  // A digest of what the visible rows show, so that a sync repaints only what changed.
  std::uint64_t VisibleDigest(int first, int last) const;

  HWND list_;
  framework::ListView& model_;
  std::vector<framework::ListColumn> shown_columns_;
  int shown_count_ = -1;
  std::uint64_t shown_digest_ = 0;
  std::vector<int> shown_selection_;
  std::wstring text_buffer_;
  // The headers' sort images, made when a column first shows one.
  HIMAGELIST sort_images_ = nullptr;
};

}  // namespace win32gui
