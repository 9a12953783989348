// The material-name and front-face lists: rows by the texts of their entries.

#include "framework/resource_context.h"
#include "unfold/engine/marlevo_control_ids.h"
#include "unfold/window/cmarlevo_dlg.h"

namespace {

namespace ids = marlevo_ids;

constexpr int kMaterialColumnString = 105;
constexpr int kFrontFaceColumnString = 106;
constexpr int kOptionColumnWidth = 150;

int ListId(OptionList list) {
  return list == OptionList::kMaterialName ? ids::kMaterialList : ids::kFrontFaceList;
}

}  // namespace

framework::ListView& CMarlevoDlg::OptionListView(OptionList list) {
  return ListAt(ListId(list));
}

std::string CMarlevoDlg::OptionText(OptionList list, int code) const {
  return resources_.LoadStringOrEmpty(OptionStringId(list, code));
}

int CMarlevoDlg::OptionCode(OptionList list, const std::string& text) const {
  for (const OptionEntry& entry : OptionEntriesInInitialOrder(list)) {
    if (resources_.LoadStringOrEmpty(entry.string_id) == text) {
      return entry.code;
    }
  }
  return 1;
}

void CMarlevoDlg::BuildOptionList(OptionList list) {
  framework::ListView* view = Find<framework::ListView>(ListId(list));
  if (view == nullptr) {
    return;
  }
  if (view->ColumnCount() == 0) {
    view->InsertColumn(
        0,
        resources_.LoadStringOrEmpty(list == OptionList::kMaterialName ? kMaterialColumnString
                                                                       : kFrontFaceColumnString),
        kOptionColumnWidth);
  }
  SetOptionRows(list, InitialOptionRows(list));
}

std::vector<OptionRowState> CMarlevoDlg::OptionRows(OptionList list) const {
  std::vector<OptionRowState> rows;
  const framework::ListView* view = Find<framework::ListView>(ListId(list));
  if (view == nullptr) {
    return rows;
  }
  for (int row = 0; row < view->ItemCount(); ++row) {
    rows.push_back({OptionCode(list, view->ItemText(row, 0)), view->IsChecked(row)});
  }
  return rows;
}

void CMarlevoDlg::SetOptionRows(OptionList list, const std::vector<OptionRowState>& rows) {
  framework::ListView* view = Find<framework::ListView>(ListId(list));
  if (view == nullptr) {
    return;
  }
  view->DeleteAllItems();
  for (const OptionRowState& state : rows) {
    const int row = view->InsertItem(view->ItemCount(), OptionText(list, state.code));
    view->SetCheck(row, state.on);
  }
  // Rows that stay off raise no change, so their rules are applied here once for all rows.
  if (view->IsEnabled()) {
    if (list == OptionList::kMaterialName) {
      UpdateMaterialOptionStates();
    } else {
      UpdateFrontFaceOptionStates();
    }
  }
}
