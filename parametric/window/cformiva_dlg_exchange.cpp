// The window's data exchange, its enabling rules and its side of the engine's port.

#include <string>
#include <vector>

#include "parametric/engine/formiva_control_ids.h"
#include "parametric/window/cformiva_dlg.h"

namespace {

namespace ids = formiva_ids;

}  // namespace

// Moves the settings between the controls and values_: true reads the controls, false writes them.
// Code that reads values_, such as ChosenHour or the folder checks, sees only what the last call
// with true picked up.
void CFormivaDlg::ExchangeValues(bool from_controls) {
  // Before the window exists there are no controls to read, and reading would replace the stored
  // values.
  if (!IsCreated()) {
    return;
  }
  if (from_controls) {
    values_.target_folder = ItemText(ids::kTargetFolder);
    values_.interval = ItemText(ids::kInterval);
    values_.hour = ItemText(ids::kHour);
    values_.minute = ItemText(ids::kMinute);
    values_.model_folder = ItemText(ids::kModelFolderName);
    values_.save_folder = ItemText(ids::kSaveFolderName);
    values_.list_default_check = Dialog::IsChecked(ids::kTargetListDefaultCheck);
    return;
  }
  SetItemText(ids::kTargetFolder, values_.target_folder);
  SetItemText(ids::kInterval, values_.interval);
  // A drop-down list selects the item that shows the text.
  SetItemText(ids::kHour, values_.hour);
  SetItemText(ids::kMinute, values_.minute);
  SetItemText(ids::kModelFolderName, values_.model_folder);
  SetItemText(ids::kSaveFolderName, values_.save_folder);
  Dialog::SetChecked(ids::kTargetListDefaultCheck, values_.list_default_check);
}

// Enables each input only when the option that uses it is ticked. Interval and time of day exclude
// each other: with the fixed interval ticked, hour and minute are disabled. EnableTimerControls
// applies the same split and also locks the inputs while the timer runs.
void CFormivaDlg::UpdateControlStates() {
  const bool fixed_interval = Dialog::IsChecked(ids::kFixedInterval);
  EnableItem(ids::kInterval, fixed_interval);
  EnableItem(ids::kIntervalSpin, fixed_interval);
  EnableItem(ids::kHour, !fixed_interval);
  EnableItem(ids::kMinute, !fixed_interval);

  const bool fixed_model_folder = Dialog::IsChecked(ids::kModelFolder);
  EnableItem(ids::kModelFolderName, fixed_model_folder);
  EnableItem(ids::kReferModel, fixed_model_folder);
  const bool fixed_save_folder = Dialog::IsChecked(ids::kSaveFolder);
  EnableItem(ids::kSaveFolderName, fixed_save_folder);
  EnableItem(ids::kReferSave, fixed_save_folder);

  // Only the enabling follows the delete option; the check mark itself stays as it was.
  EnableItem(ids::kErrExcelRemain, Dialog::IsChecked(ids::kDeleteExcelFiles));
}

bool CFormivaDlg::IsChecked(int control_id) const {
  return Dialog::IsChecked(control_id);
}

void CFormivaDlg::SetChecked(int control_id, bool checked) {
  Dialog::SetChecked(control_id, checked);
}

void CFormivaDlg::SetText(int control_id, const std::string& text) {
  SetItemText(control_id, text);
}

// A control that is not found leaves everything unchanged.
void CFormivaDlg::SelectListPosition(int control_id, int position) {
  if (auto* list = Find<framework::ComboBox>(control_id)) {
    list->SetCurSel(position);
  }
}

std::vector<std::string> CFormivaDlg::FolderHistory() const {
  if (const auto* target = Find<framework::ComboBox>(ids::kTargetFolder)) {
    return target->Items();
  }
  return {};
}

// Takes the first entry of the drop-down list, not the text being edited. A typed folder therefore
// counts for a refresh only once it has been put into the history.
std::string CFormivaDlg::CurrentTargetFolder() const {
  const auto* target = Find<framework::ComboBox>(ids::kTargetFolder);
  return target == nullptr ? std::string() : target->ItemText(0);
}

// Gives the rows in the order shown, so sorting the list changes the order of the result. Without
// a list control the result is empty.
std::vector<FormivaListRow> CFormivaDlg::ListRows() const {
  std::vector<FormivaListRow> rows;
  const auto* list = Find<framework::ListView>(ids::kWorkbookList);
  if (list == nullptr) {
    return rows;
  }
  for (int row = 0; row < list->ItemCount(); ++row) {
    // Columns 0 and 3 hold the file name and the folder, which together locate the workbook.
    rows.push_back({list->ItemText(row, 0), list->ItemText(row, 3), list->IsChecked(row)});
  }
  return rows;
}
