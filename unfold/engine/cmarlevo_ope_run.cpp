/*
 * Builds the processing log and the run pipeline, then passes run requests on to them. Runs report
 * false and log queries come back empty until StartRunParts has succeeded. The save-folder checks
 * and requested files work from the window instead and need no pipeline.
 */
#include "platform/file_system.h"
#include "unfold/engine/cmarlevo_ope.h"
#include "unfold/engine/marlevo_control_ids.h"
#include "unfold/engine/marlevo_window_port.h"

void CMarlevoOpe::StartRunParts(const MarlevoOpeCadPorts& cad_ports) {
  if (!gateway_ || !material_tables_) {
    return;
  }
  // The old pipeline was built with the object inside log_, so it has to go before emplace
  // destroys that log.
  run_.reset();
  log_.emplace(ProcessingLogPorts{ports_.file_system, cad_ports.processes, cad_ports.windows,
                                  cad_ports.clock, cad_ports.loop});
  // All three optionals are dereferenced here, which is valid only because of the check above and
  // the log just created.
  run_.emplace(RunPipelinePorts{*gateway_, *material_tables_, *log_, ports_.file_system,
                                cad_ports.windows, cad_ports.clock, cad_ports.stop_requested},
               *this);
}

// Adds the table path remembered by the last successful material search, as RunFilesInTarget does.
// RunFilesPerFolder passes no table path, and SendJobSettings takes its path from the caller.
bool CMarlevoOpe::RunBatch(const std::vector<std::string>& paths,
                           const std::vector<std::string>& configurations, bool per_folder) {
  return run_ && run_->RunBatch(paths, configurations, per_folder, material_table_path_);
}

bool CMarlevoOpe::RunFilesInTarget(const std::vector<std::string>& paths,
                                   const std::vector<std::string>& configurations,
                                   cad::UnfoldBatchService& service) {
  return run_ && run_->RunFilesInTarget(paths, configurations, service, material_table_path_);
}

bool CMarlevoOpe::RunFilesPerFolder(const std::vector<std::string>& paths,
                                    const std::vector<std::string>& configurations,
                                    cad::UnfoldBatchService& service) {
  return run_ && run_->RunFilesPerFolder(paths, configurations, service);
}

bool CMarlevoOpe::SendJobSettings(const std::string& material_table_path,
                                  cad::UnfoldBatchService& service) {
  return run_ && run_->SendJobSettings(material_table_path, service);
}

void CMarlevoOpe::RunRequestedFiles(const cad::Variant& list) {
  if (window_ == nullptr) {
    return;
  }
  window_->RunRequestedFiles(cad::TextsOf(list));
}

// Passes when the save-folder box is off, because the name in the field is then not used. With the
// box on, the named folder must exist.
bool CMarlevoOpe::CheckSaveFolder() {
  if (window_ == nullptr) {
    return false;
  }
  if (!window_->IsChecked(marlevo_ids::kSaveFolder)) {
    return true;
  }
  const std::string folder = window_->Text(marlevo_ids::kSaveFolderName);
  // An empty text names nothing (it would be the working folder).
  return !folder.empty() && ports_.file_system.Exists(folder);
}

std::optional<std::string> CMarlevoOpe::GetKnownLogFolder() const {
  return log_ ? log_->KnownLogFolder() : std::nullopt;
}

void CMarlevoOpe::MinimizeLogViewer() {
  if (log_) {
    log_->MinimizeViewer();
  }
}

std::vector<bool> CMarlevoOpe::NotBatchedChecks(const std::vector<NotBatchedRow>& rows) {
  // Stays without a value when the box is off; a checked box with an empty field gives an empty
  // text instead, so the two cases remain distinct.
  std::optional<std::string> save_folder;
  if (window_ != nullptr && window_->IsChecked(marlevo_ids::kSaveFolder)) {
    save_folder = window_->Text(marlevo_ids::kSaveFolderName);
  }
  // The leading "::" is needed: inside the class the plain name finds this member, which hides the
  // free function.
  return ::NotBatchedChecks(rows, GetKnownLogFolder(), save_folder, ports_.file_system);
}
