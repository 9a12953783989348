// What the window gives its target list (CTargetListWindow): its controls, its engine's rules
// for the rows, the folder checks and its timers.

#include <utility>

#include "unfold/engine/marlevo_control_ids.h"
#include "unfold/window/cmarlevo_dlg.h"

namespace {

namespace ids = marlevo_ids;

}  // namespace

framework::ListView& CMarlevoDlg::TargetListView() {
  return ListAt(ids::kTargetList);
}

void CMarlevoDlg::HandleTargetClick(int control_id, std::function<void()> handler) {
  OnClick(control_id, std::move(handler));
}

void CMarlevoDlg::HandleTargetColumnClick(std::function<void(int column)> handler) {
  OnColumnClick(ids::kTargetList, std::move(handler));
}

void CMarlevoDlg::HandleTargetValueLeft(std::function<void()> handler) {
  OnKillFocus(ids::kTargetValue, std::move(handler));
}

void CMarlevoDlg::FocusTargetList() {
  SetFocus(ids::kTargetList);
}

bool CMarlevoDlg::SearchSubfolders() const {
  return IsChecked(ids::kSubFolder);
}

std::string CMarlevoDlg::TargetFolderText() const {
  return Text(ids::kTargetFolder);
}

TargetMode CMarlevoDlg::TargetOption() const {
  return SelectedTargetMode();
}

std::string CMarlevoDlg::TargetValue() const {
  return Text(ids::kTargetValue);
}

void CMarlevoDlg::SetTargetOption(TargetMode mode) {
  SelectTargetMode(mode);
  SetEnabled(ids::kTargetValue, mode != TargetMode::kAll);
}

CTargetCollectionSettings CMarlevoDlg::TargetCollectionSettings() const {
  return engine_->TargetCollectionSettings();
}

bool CMarlevoDlg::QueryConfigurations(std::vector<CFolderDisp>& records) {
  return engine_->QueryConfigurations(records);
}

bool CMarlevoDlg::MatchesTargetFilter(const std::string& file_name) const {
  return engine_->MatchesTargetFilter(file_name);
}

std::vector<bool> CMarlevoDlg::NotBatchedChecks(const std::vector<NotBatchedRow>& rows) {
  return engine_->NotBatchedChecks(rows);
}

std::string CMarlevoDlg::CurrentTargetFolder() const {
  return TargetFolder();
}

void CMarlevoDlg::ArmTimer(int timer_id, std::uint32_t interval_ms) {
  SetTimer(timer_id, interval_ms);
}

void CMarlevoDlg::StopTimer(int timer_id) {
  KillTimer(timer_id);
}
