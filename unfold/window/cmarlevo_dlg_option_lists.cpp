// The material-name and front-face lists. Each row carries its entry's code as its item data,
// so that a row is known by the code it was built with whatever module shows its text.

#include "framework/resource_context.h"
#include "unfold/engine/marlevo_control_ids.h"
#include "unfold/engine/marlevo_string_ids.h"
#include "unfold/window/cmarlevo_dlg.h"

namespace {

namespace ids = marlevo_ids;
namespace strings = marlevo_strings;

constexpr int kOptionColumnWidth = 150;

int ListId(OptionList list) {
  return list == OptionList::kMaterialName ? ids::kMaterialList : ids::kFrontFaceList;
}

}  // namespace

framework::ListView& CMarlevoDlg::OptionListView(OptionList list) {
  return ListAt(ListId(list));
}

// Row texts always come from the program's module (the language library once one is loaded),
// whichever module happens to be current, so that rows built at start-up and rows rebuilt by a
// later load show the same language.
std::string CMarlevoDlg::OptionText(OptionList list, int code) const {
  return resources_.ProgramModule().LoadString(OptionStringId(list, code)).value_or(std::string());
}

int CMarlevoDlg::OptionCode(OptionList list, const framework::ListView& view, int row) const {
  const std::uint32_t data = view.ItemData(row);
  if (data >= 1 && data <= static_cast<std::uint32_t>(OptionCount(list))) {
    return static_cast<int>(data);
  }
  // A row inserted without its code: known by its text, as a row that matches no entry counts
  // as code 1.
  const std::string text = view.ItemText(row, 0);
  for (const OptionEntry& entry : OptionEntriesInInitialOrder(list)) {
    if (OptionText(list, entry.code) == text) {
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
        resources_.LoadStringOrEmpty(list == OptionList::kMaterialName ? strings::kMaterialColumn
                                                                       : strings::kFrontFaceColumn),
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
    rows.push_back({OptionCode(list, *view, row), view->IsChecked(row)});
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
    const int row = view->InsertItem(view->ItemCount(), OptionText(list, state.code),
                                     static_cast<std::uint32_t>(state.code));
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
