// The window's side of the engine's port: the setting controls and the folder history.

#include "framework/folder_history.h"
#include "framework/resource_context.h"
#include "unfold/engine/marlevo_control_ids.h"
#include "unfold/window/cmarlevo_dlg.h"

namespace {

namespace ids = marlevo_ids;

}  // namespace

// The Dialog:: prefix is needed here and in SetChecked: without it the method would call itself
// without end.
bool CMarlevoDlg::IsChecked(int control_id) const {
  return Dialog::IsChecked(control_id);
}

void CMarlevoDlg::SetChecked(int control_id, bool checked) {
  Dialog::SetChecked(control_id, checked);
}

std::string CMarlevoDlg::Text(int control_id) const {
  return ItemText(control_id);
}

void CMarlevoDlg::SetText(int control_id, const std::string& text) {
  SetItemText(control_id, text);
}

void CMarlevoDlg::SetEnabled(int control_id, bool enabled) {
  EnableItem(control_id, enabled);
}

// Exclude is tested first and wins if both buttons are on. With neither on the mode is kAll, so
// the kTargetAll button itself is not read.
TargetMode CMarlevoDlg::SelectedTargetMode() const {
  if (Dialog::IsChecked(ids::kTargetExclude)) {
    return TargetMode::kExclude;
  }
  if (Dialog::IsChecked(ids::kTargetInclude)) {
    return TargetMode::kInclude;
  }
  return TargetMode::kAll;
}

// Writes all three buttons, so exactly one is on for a known mode.
void CMarlevoDlg::SelectTargetMode(TargetMode mode) {
  Dialog::SetChecked(ids::kTargetAll, mode == TargetMode::kAll);
  Dialog::SetChecked(ids::kTargetExclude, mode == TargetMode::kExclude);
  Dialog::SetChecked(ids::kTargetInclude, mode == TargetMode::kInclude);
}

// The colour is kept in face_colour_ even when the window has no swatch to show it.
void CMarlevoDlg::SetFaceColour(std::uint32_t colour) {
  face_colour_ = colour;
  if (auto* swatch = Find<framework::Picture>(ids::kFaceColorSwatch)) {
    swatch->SetColour(colour);
  }
}

// Without the combo box the history is empty, not an error.
std::vector<std::string> CMarlevoDlg::FolderHistory() const {
  if (const auto* box = Find<framework::ComboBox>(ids::kTargetFolder)) {
    return box->Items();
  }
  return {};
}

void CMarlevoDlg::AddToFolderHistory(const std::string& folder) {
  auto* box = Find<framework::ComboBox>(ids::kTargetFolder);
  if (box == nullptr) {
    return;
  }
  // The namespace is needed, as the plain name would find this method instead.
  framework::AddToFolderHistory(*box, folder, framework::kFolderHistorySize);
}
