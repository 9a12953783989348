/*
 * Forwards CAD-side requests to gateway_, which stays empty until StartCadParts fills it. Before
 * that a command does nothing and a query gives a fallback such as false, null, an empty list or
 * no window. Callers may therefore ask at any time, but a false here does not tell "not started"
 * from a refusal by the gateway itself.
 */
#include "unfold/engine/cmarlevo_ope.h"
#include "unfold/engine/marlevo_control_ids.h"
#include "unfold/engine/marlevo_window_port.h"

// Takes the ports by value so that the editor and the program folder can be moved on. The gateway
// and the material tables must both be filled before StartRunParts, which returns without building
// anything when either is empty.
void CMarlevoOpe::StartCadParts(MarlevoOpeCadPorts cad_ports) {
  gateway_.emplace(UnfoldGatewayPorts{cad_ports.cad, cad_ports.program, cad_ports.windows,
                                      cad_ports.clock, cad_ports.loop, ports_.file_system});
  material_tables_.emplace(MaterialTablePorts{
      ports_.file_system, cad_ports.clock, cad_ports.processes, cad_ports.program,
      cad_ports.resources, std::move(cad_ports.editor), std::move(cad_ports.program_folder)});
  // Only the editor and the program folder were moved out; the ports the run uses remain.
  StartRunParts(cad_ports);
}

std::shared_ptr<cad::UnfoldBatchService> CMarlevoOpe::GetUnfoldBatchService() {
  return gateway_ ? gateway_->GetUnfoldBatchService() : nullptr;
}

void CMarlevoOpe::ClearReportFlag() {
  if (gateway_) {
    gateway_->StopReporting();
  }
}

bool CMarlevoOpe::ReportFlag() const {
  return gateway_ && gateway_->IsReporting();
}

bool CMarlevoOpe::GetCadWindow() {
  return gateway_ && gateway_->GetCadWindow();
}

cad::WindowHandle CMarlevoOpe::CadWindow() const {
  return gateway_ ? gateway_->CadWindow() : platform::kNoWindow;
}

void CMarlevoOpe::SendCadToBack(int max_rounds) {
  if (gateway_) {
    gateway_->SendCadToBack(max_rounds);
  }
}

// The background check box is read at the moment of the call, so a change to it counts from the
// next restart. Without a window there is no choice to read, and nothing is restarted.
bool CMarlevoOpe::RestartCad() {
  if (!gateway_ || window_ == nullptr) {
    return false;
  }
  return gateway_->RestartCad(window_->IsChecked(marlevo_ids::kProcessBackground));
}

void CMarlevoOpe::MarkTessaroBusy(bool busy) {
  if (gateway_) {
    gateway_->MarkTessaroBusy(busy);
  }
}

CUnfoldGateway::MaterialNameAnswer CMarlevoOpe::IsMaterialNameValid(const std::string& name) {
  return gateway_ ? gateway_->IsMaterialNameValid(name) : CUnfoldGateway::MaterialNameAnswer{};
}

std::optional<std::string> CMarlevoOpe::GetLastTargetFolder() {
  return gateway_ ? gateway_->GetLastTargetFolder() : std::nullopt;
}

bool CMarlevoOpe::StoreLastTargetFolder(const std::string& folder) {
  return gateway_ && gateway_->StoreLastTargetFolder(folder);
}

std::vector<std::string> CMarlevoOpe::ReadFolderHistory() {
  return gateway_ ? gateway_->ReadFolderHistory() : std::vector<std::string>{};
}

bool CMarlevoOpe::StoreFolderHistory(const std::vector<std::string>& folders) {
  return gateway_ && gateway_->StoreFolderHistory(folders);
}

bool CMarlevoOpe::ShowAddInParameters(cad::WindowHandle owner) {
  return gateway_ && gateway_->ShowAddInParameters(owner);
}

std::optional<std::string> CMarlevoOpe::ReadHelpLanguage() {
  return gateway_ ? gateway_->ReadHelpLanguage() : std::nullopt;
}

bool CMarlevoOpe::IsTessaroRegistered() {
  return gateway_ && gateway_->IsTessaroRegistered();
}

bool CMarlevoOpe::IsTessaroBusy() {
  return gateway_ && gateway_->IsTessaroBusy();
}

bool CMarlevoOpe::IsFormivaRegistered() {
  return gateway_ && gateway_->IsFormivaRegistered();
}

// A value set before StartCadParts is dropped, not kept for the gateway that is created later.
void CMarlevoOpe::SetTessaroRegistered(bool registered) {
  if (gateway_) {
    gateway_->SetTessaroRegistered(registered);
  }
}

// Without a gateway the records are left untouched, so look at the result before reading them.
bool CMarlevoOpe::QueryConfigurations(std::vector<CFolderDisp>& records) {
  return gateway_ && gateway_->QueryConfigurations(records);
}
