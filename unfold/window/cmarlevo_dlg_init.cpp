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

  LoadLastTargetFolder();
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

  if (request_mode_) {
    SetTimer(marlevo_timers::kStartUpRunTimer, marlevo_timers::kAtOnceMs);
  }
  if (window_ports_) {
    help_initialized_ = window_ports_->help.Initialize(help_cookie_);
  }
  return true;
}

void CMarlevoDlg::LoadLastTargetFolder() {
  const std::string last = engine_->GetLastTargetFolder().value_or(std::string());
  const std::string path = ParameterFilePath(last);
  if (!last.empty() && ports_.file_system.Exists(path)) {
    engine_->LoadParameters(path);
    TargetList().RefreshFromWindow();
    return;
  }
  const std::string base = engine_->ProductBaseFolder();
  // Without a known product folder there is no folder to start from.
  if (base.empty()) {
    return;
  }
  AddToFolderHistory(base);
  const std::string base_path = ParameterFilePath(base);
  if (ports_.file_system.Exists(base_path)) {
    engine_->LoadParameters(base_path);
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
