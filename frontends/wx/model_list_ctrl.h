#pragma once

#include <wx/imaglist.h>
#include <wx/listctrl.h>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/list_view.h"

namespace wxgui {

// A list view model shown by a virtual report list: the native control holds no rows of its
// own, it asks the model for the texts and check boxes of the rows it paints, so that a refill
// of many thousand rows costs one count and a repaint.
class ModelListCtrl final : public wxListCtrl {
 public:
  ModelListCtrl(wxWindow* parent, const wxRect& rect, framework::ListView& model);

  // Shows the model's columns, row count and visible rows again; selection as the model has it.
  void Sync();
  // The rows selected natively, in order.
  std::vector<int> NativeSelection() const;

 protected:
  wxString OnGetItemText(long item, long column) const override;
  bool OnGetItemIsChecked(long item) const override;
  int OnGetItemImage(long item) const override;

 private:
  void SyncColumns();
  void SyncSelection();
  // A digest of what the visible rows show, so that a sync repaints only what changed.
  std::uint64_t VisibleDigest(long first, long last) const;

  framework::ListView& model_;
  wxImageList header_images_;
  std::vector<framework::ListColumn> shown_columns_;
  long shown_count_ = -1;
  std::uint64_t shown_digest_ = 0;
};

}  // namespace wxgui
