// The main window of a program that runs batches: the set-up steps that follow the creation of
// the controls.

#include "framework/folder_history.h"
#include "framework/html_help.h"
#include "framework/resource_context.h"
#include "platform/file_system.h"
#include "unfold/engine/marlevo_control_ids.h"
#include "unfold/engine/parameter_file.h"
#include "unfold/window/cmarlevo_dlg.h"
#include "unfold/window/marlevo_timers.h"

namespace {

namespace ids = marlevo_ids;

}  // namespace

bool CMarlevoDlg::OpenMainWindow() {
  if (!CreateMainWindow()) {
    return false;
  }
  for (CMarlevoEdit& edit : edits_) {
    edit.Attach(*this);
  }
  ConnectWindowHandlers();
  DragAcceptFiles(true);

  LoadStartSettings(engine_->GetLastTargetFolder().value_or(std::string()));

  if (request_mode_) {
    SetTimer(marlevo_timers::kStartUpRunTimer, marlevo_timers::kAtOnceMs);
  }
  if (window_ports_) {
    help_initialized_ = window_ports_->help.Initialize(help_cookie_);
  }
  return true;
}

void CMarlevoDlg::LoadStartSettings(const std::string& last_target_folder) {
  // The last folder's own file is loaded and its files listed; otherwise the product folder's
  // settings are the start.
  const bool from_last = !last_target_folder.empty() &&
                         ports_.file_system.Exists(ParameterFilePath(last_target_folder));
  engine_->LoadFolderParameters(last_target_folder);
  if (from_last) {
    TargetList().RefreshFromWindow();
  }
  UpdateControlStates();

  // The add-in's history follows the folder just loaded; duplicates stay until the next
  // folder is added.
  if (auto* box = Find<framework::ComboBox>(ids::kTargetFolder)) {
    framework::AppendToFolderHistory(*box, engine_->ReadFolderHistory(),
                                     framework::kFolderHistorySize);
  }

  ScanUserMacros();
  const std::string program_ini = engine_->GetProgramIniPath();
  if (!program_ini.empty() && ports_.file_system.Exists(program_ini)) {
    engine_->LoadMacroSettings(program_ini);
  }
}

void CMarlevoDlg::ConnectWindowHandlers() {
  // Enter and Escape must not close the window: only "Close" and the system menu do.
  OnClick(framework::kIdOk, [] {});
  OnClick(framework::kIdCancel, [] {});
  OnClick(ids::kRunNow, [this] { RunNow(); });
  OnClick(ids::kStartTimer, [this] { ToggleRepeatTimer(); });
  OnClick(ids::kClose, [this] { CloseProgram(); });
  OnTimer([this](int timer_id) { HandleTimer(timer_id); });
  OnSysCommand([this](int command) { OnSystemCommand(command); });
  OnDropFiles([this](const std::vector<std::string>& paths) { RunRequestedFiles(paths); });
  ConnectCheckBoxRules();
  ConnectFieldChecks();
  ConnectFolderBox();
  ConnectButtons();
}
