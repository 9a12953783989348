// When batches run, what they take, the checks before them, their slices and CAD restarts,
// request mode, and what closing the window does.

#include <algorithm>
#include <cstddef>

#include "framework/html_help.h"
#include "framework/message_boxes.h"
#include "framework/resource_context.h"
#include "platform/c_readings.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "shared/cad/cad_application.h"
#include "shared/cad/cad_connector.h"
#include "shared/cad/cad_frame.h"
#include "shared/cad/unfold_batch_service.h"
#include "unfold/engine/folder_wait.h"
#include "unfold/engine/marlevo_control_ids.h"
#include "unfold/engine/marlevo_program_port.h"
#include "unfold/engine/marlevo_string_ids.h"
#include "unfold/engine/parameter_file.h"
#include "unfold/window/cmarlevo_dlg.h"
#include "unfold/window/marlevo_timers.h"

namespace {

namespace ids = marlevo_ids;
namespace strings = marlevo_strings;
namespace timers = marlevo_timers;

constexpr int kFixMaterialNameCode = 2;
constexpr int kRestoreRounds = 2;
constexpr std::uint32_t kRestorePauseMs = 1'000;

// The list of a window that has none yet: nothing checked, nothing to refresh.
class CNoTargetList final : public CTargetListAccess {
 public:
  std::vector<CTargetEntry> CheckedTargetEntries() const override { return {}; }
  bool RefreshTargetList(bool /*background*/) override { return true; }
  bool RefreshFromWindow() override { return true; }
  void SortTargetListByDate() override {}
  std::vector<CFolderDisp> SubfolderMaterialTables() const override { return {}; }
  void HandleRefreshTimer(int /*timer_id*/) override {}
  void SetRunNowActive(bool /*active*/) override {}
};

// The repeat interval in milliseconds; nothing for minutes that give no usable interval
// (below one, or beyond what 32 bits of milliseconds hold).
std::optional<std::uint32_t> RepeatIntervalMs(std::int32_t minutes) {
  if (minutes < 1 || minutes > timers::kMaxRepeatMinutes) {
    return std::nullopt;
  }
  return static_cast<std::uint32_t>(minutes) * timers::kMinuteMs;
}

}  // namespace

CTargetListAccess& CMarlevoDlg::TargetList() {
  static CNoTargetList none;
  return target_list_ != nullptr ? *target_list_ : none;
}

void CMarlevoDlg::ShowMessage(int string_id, std::uint32_t flags) {
  if (!window_ports_) {
    return;
  }
  const framework::CTemporaryResourceOverride scope(resources_);
  window_ports_->front_end.message_boxes.Show(resources_.LoadStringOrEmpty(string_id),
                                              resources_.LoadStringOrEmpty(strings::kTitle), flags,
                                              this);
}

bool CMarlevoDlg::CheckFoldersBeforeRun() {
  int message = 0;
  if (!WaitForFolder(ports_.file_system, Loop()->Clock(), TargetFolder())) {
    message = strings::kTargetFolderMissing;
  } else if (Dialog::IsChecked(ids::kSaveFolder)) {
    const std::string save_folder = ItemText(ids::kSaveFolderName);
    // An empty text would name the working folder, which is never the save folder meant.
    if (save_folder.empty() || !ports_.file_system.Exists(save_folder)) {
      message = strings::kSaveFolderMissing;
    }
  }
  if (message == 0) {
    return true;
  }
  ShowMessage(message);
  Dialog::SetChecked(ids::kStartTimer, false);
  return false;
}

void CMarlevoDlg::RunNow() {
  const std::string folder = TargetFolder();
  if (!folder.empty()) {
    // Saving keeps what the operator set in the window. The run of requested files at start-up
    // has nothing of the operator's to keep, and would write into the folder the window opened
    // on (the product folder, or the one the add-in remembered), which nobody pointed at.
    if (!request_mode_) {
      engine_->SaveParameters(ParameterFilePath(folder));
    }
    engine_->LoadOptions(ParameterFilePath(folder));
  }
  if (!CheckFoldersBeforeRun()) {
    return;
  }
  TargetList().SetRunNowActive(true);
  EnableItem(ids::kStartTimer, false);
  EnableItem(ids::kRunNow, false);
  ExecuteBatch();
  EnableItem(ids::kStartTimer, true);
  EnableItem(ids::kRunNow, true);
  TargetList().SetRunNowActive(false);
}

void CMarlevoDlg::ToggleRepeatTimer() {
  const std::string folder = ItemText(ids::kTargetFolder);
  if (!folder.empty()) {
    engine_->SaveParameters(ParameterFilePath(folder));
  }
  if (!Dialog::IsChecked(ids::kStartTimer)) {
    // Going up always stops the runs, whatever the minutes field holds by now.
    KillTimer(timers::kRepeatTimer);
    KillTimer(timers::kPollTimer);
    EnableItem(ids::kRunNow, true);
    return;
  }
  if (!CheckFoldersBeforeRun()) {
    return;
  }
  const std::string text = ItemText(ids::kTime);
  repeat_minutes_ = platform::LeadingInt(text);
  const std::optional<std::uint32_t> interval = RepeatIntervalMs(repeat_minutes_);
  if (!interval || !IsValidNumberField(text)) {
    ShowMessage(strings::kMinutesInvalid);
    Dialog::SetChecked(ids::kStartTimer, false);
    return;
  }
  repeat_interval_ms_ = *interval;
  EnableItem(ids::kRunNow, false);
  timer_started_ = true;
  SetTimer(timers::kRepeatTimer, repeat_interval_ms_);
  SetTimer(timers::kPollTimer, timers::kPollMs);
}

void CMarlevoDlg::HandleTimer(int timer_id) {
  switch (timer_id) {
    case timers::kRepeatTimer:
      PeriodicRun();
      break;
    case timers::kStartUpRunTimer:
      StartUpRun();
      break;
    case timers::kPollTimer:
    case timers::kExpansionTimer:
      if (target_list_ != nullptr) {
        target_list_->HandleRefreshTimer(timer_id);
      } else if (timer_id == timers::kExpansionTimer) {
        // Nobody waits for an expansion without a list; a 0 ms timer must not spin.
        KillTimer(timer_id);
      }
      break;
    default:
      break;
  }
}

void CMarlevoDlg::PeriodicRun() {
  KillTimer(timers::kRepeatTimer);
  const std::string folder = TargetFolder();
  if (!folder.empty()) {
    engine_->LoadOptions(ParameterFilePath(folder));
  }
  KillTimer(timers::kPollTimer);
  TargetList().RefreshTargetList(true);
  ExecuteBatch();
  SetTimer(timers::kPollTimer, timers::kPollMs);
  const std::int32_t limit = engine_->Options().batch_process_count_limit;
  if (limit >= 1 && engine_->ProcessCounter() >= limit) {
    if (!engine_->RestartCad()) {
      // The periodic runs end here; the list keeps being refreshed.
      return;
    }
    engine_->SetProcessCounter(0);
  }
  // The minutes field may have changed while the timer ran; a value that gives no usable
  // interval keeps the one the timer had, rather than running back to back or wrapping.
  if (const std::optional<std::uint32_t> interval = RepeatIntervalMs(repeat_minutes_)) {
    repeat_interval_ms_ = *interval;
  }
  SetTimer(timers::kRepeatTimer, repeat_interval_ms_);
}

void CMarlevoDlg::StartUpRun() {
  KillTimer(timers::kStartUpRunTimer);
  RunNow();
  CloseProgram();
}

bool CMarlevoDlg::RunSlice(const std::vector<std::string>& paths,
                           const std::vector<std::string>& configurations, std::size_t first,
                           std::size_t total) {
  ReportHandingOver(paths, first, total);
  const bool ok = engine_->RunBatch(paths, configurations, request_mode_);
  ReportSliceResults(ok);
  engine_->MinimizeLogViewer();
  return ok;
}

bool CMarlevoDlg::ExecuteBatch() {
  // The options are read where each step needs them: filtering requested files loads the
  // settings of their folders, options included.
  const EngineOptions& options = engine_->Options();

  if (Dialog::IsChecked(ids::kSetMaterial) && !Dialog::IsChecked(ids::kGetThickness)) {
    for (const OptionRowState& row : OptionRows(OptionList::kMaterialName)) {
      if (!row.on || row.code != kFixMaterialNameCode) {
        continue;
      }
      const CUnfoldGateway::MaterialNameAnswer answer =
          engine_->IsMaterialNameValid(ItemText(ids::kFixedName));
      if (!answer.valid) {
        // An add-in that cannot be reached has been reported already, and the program ends.
        if (answer.reached) {
          ShowMessage(strings::kFixedNameUnknown);
        }
        return false;
      }
      break;
    }
  }

  if (options.batch_process_count_limit > 0 || options.batch_file_count_limit >= 1) {
    TargetList().SortTargetListByDate();
  }

  std::vector<std::string> paths;
  std::vector<std::string> configurations;
  if (request_mode_) {
    paths = engine_->FilterRequestedFiles(requested_files_);
    configurations.assign(paths.size(), std::string());
    ReportRequestFilter(requested_files_, paths);
  } else {
    const bool per_configuration =
        Dialog::IsChecked(ids::kConfiguration) && Dialog::IsChecked(ids::kSolidWorksPart);
    for (const CTargetEntry& entry : TargetList().CheckedTargetEntries()) {
      if (!ports_.file_system.Exists(entry.path)) {
        continue;
      }
      paths.push_back(entry.path);
      configurations.push_back(per_configuration ? entry.configuration : std::string());
    }
  }
  if (options.no_file_import_mode && paths.empty()) {
    paths.emplace_back();
    configurations.emplace_back();
  }

  if (!engine_->FindMaterialTable(TargetList().SubfolderMaterialTables())) {
    return false;
  }
  if (!engine_->CheckSaveFolder()) {
    ShowMessage(marlevo_strings::kInputIncorrect);
    return false;
  }
  if (paths.empty()) {
    return true;
  }

  ShowWindow(framework::ShowState::kHide);
  bool ok = true;
  bool slice_failed = false;
  const std::int32_t limit = options.batch_file_count_limit;
  const std::size_t count = paths.size();
  if (limit < 1 || count < static_cast<std::size_t>(limit)) {
    ok = RunSlice(paths, configurations, 1, count);
    slice_failed = !ok;
  } else {
    const auto slice = static_cast<std::size_t>(limit);
    for (std::size_t start = 0; start < count; start += slice) {
      if (start > 0) {
        const bool stopped = engine_->StopRequested();
        if (stopped || !engine_->RestartCad()) {
          ok = false;
          ReportNotHandedOver({paths.begin() + static_cast<std::ptrdiff_t>(start), paths.end()},
                              stopped ? "not handed over: the run was stopped before its slice"
                                      : "not handed over: the CAD could not be restarted for "
                                        "its slice");
          break;
        }
        engine_->SetProcessCounter(0);
      }
      const std::size_t end = std::min(count, start + slice);
      const auto first = static_cast<std::ptrdiff_t>(start);
      const auto last = static_cast<std::ptrdiff_t>(end);
      if (!RunSlice({paths.begin() + first, paths.begin() + last},
                    {configurations.begin() + first, configurations.begin() + last}, start + 1,
                    count)) {
        ok = false;
        slice_failed = true;
      }
    }
  }
  if (options.batch_process_count_limit > 0) {
    engine_->SetProcessCounter(engine_->ProcessCounter() + 1);
  }
  ShowWindow(Dialog::IsChecked(ids::kProcessBackground) ? framework::ShowState::kMinimized
                                                        : framework::ShowState::kNormal);
  if (!ok) {
    ShowMessage(strings::kBatchFailed);
    // A batch that failed because the CAD died or stopped answering takes the lost-add-in path
    // now (message 164, the program's end), not at some later request.
    if (slice_failed) {
      engine_->GetUnfoldBatchService();
    }
    return false;
  }
  return true;
}

bool CMarlevoDlg::EnterRequestMode(bool on, std::vector<std::string> files) {
  // A hand-over without a file name would leave every later run, timed ones too, with nothing
  // to process for as long as the program runs: it changes nothing.
  if (on && files.empty()) {
    return false;
  }
  request_mode_ = on;
  requested_files_ = std::move(files);
  const std::shared_ptr<cad::UnfoldBatchService> service = engine_->GetUnfoldBatchService();
  if (!service) {
    return true;
  }
  cad::VariantArray arguments;
  arguments.reserve(requested_files_.size());
  for (const std::string& file : requested_files_) {
    arguments.push_back(cad::Variant::FromText(cad::BStr(file)));
  }
  service->SetStartedWithArguments(cad::VariantBool::From(on));
  service->SetArguments(arguments);
  return true;
}

bool CMarlevoDlg::RunRequestedFiles(const std::vector<std::string>& paths) {
  return EnterRequestMode(true, paths) && ExecuteBatch();
}

void CMarlevoDlg::SaveOnClose() {
  if (timer_started_) {
    KillTimer(timers::kRepeatTimer);
  }
  engine_->ClearReportFlag();
  const std::string program_ini = engine_->GetProgramIniPath();
  if (!program_ini.empty()) {
    engine_->SaveMacroSettings(program_ini);
  }
  const std::string folder = ItemText(ids::kTargetFolder);
  // After a run of requested files the window holds the settings of their folders. When those
  // are not the target folder's own (a folder whose file has no "TargetPath", or one that could
  // not be read), writing them there would change a folder nobody pointed at: the product
  // folder, or the one the add-in remembered.
  const bool foreign_settings =
      request_mode_ && engine_->LoadedParameterFile() != ParameterFilePath(folder);
  if (!folder.empty() && !foreign_settings) {
    engine_->SaveParameters(ParameterFilePath(folder));
  }
  engine_->StoreLastTargetFolder(folder);
  const std::vector<std::string> history = FolderHistory();
  std::vector<std::string> others;
  for (std::size_t index = 1; index < history.size(); ++index) {
    if (!history[index].empty()) {
      others.push_back(history[index]);
    }
  }
  engine_->StoreFolderHistory(others);
}

void CMarlevoDlg::CloseProgram() {
  if (window_ports_ && help_initialized_) {
    window_ports_->help.Uninitialize(help_cookie_);
    help_initialized_ = false;
  }
  SaveOnClose();
  if (window_ports_) {
    window_ports_->cad.program.EndProgram();
  }
}

void CMarlevoDlg::OnSystemCommand(int command) {
  if (command == framework::kSysCommandClose) {
    CloseProgram();
    return;
  }
  DefaultSysCommand(command);
  if (command == framework::kSysCommandRestore && Dialog::IsChecked(ids::kProcessBackground)) {
    RestoreCadInBackground();
  }
}

void CMarlevoDlg::RestoreCadInBackground() {
  if (!window_ports_) {
    return;
  }
  const MarlevoOpeCadPorts& cad_ports = window_ports_->cad;
  std::shared_ptr<cad::CadApplication> application;
  if (cad_ports.cad.GetRunningCad(application) == cad::kOk && application) {
    BringCadIntoView(*application);
  }
  // Last, in front of the CAD that came back (or alone when there is no CAD).
  BringToFront();
}

void CMarlevoDlg::BringCadIntoView(cad::CadApplication& application) {
  const MarlevoOpeCadPorts& cad_ports = window_ports_->cad;
  for (int round = 0; round < kRestoreRounds; ++round) {
    application.SetShowState(cad::kVariantTrue);
    application.SetVisible(cad::kVariantTrue);
    platform::WindowHandle window = platform::kNoWindow;
    std::shared_ptr<cad::CadFrame> frame;
    if (application.GetFrame(frame) == cad::kOk && frame) {
      frame->SetHiddenState(cad::kVariantFalse);
      if (frame->GetWindowHandle(window) != cad::kOk) {
        window = platform::kNoWindow;
      }
    }
    if (window != platform::kNoWindow) {
      if (cad_ports.windows.IsMinimized(window)) {
        cad_ports.windows.Restore(window);
      } else {
        cad_ports.windows.SetTopMost(window, true);
        cad_ports.windows.SetTopMost(window, false);
      }
    }
    cad_ports.loop.PumpPendingMessages();
    cad_ports.clock.Sleep(kRestorePauseMs);
    cad::VariantBool visible = cad::kVariantFalse;
    const bool shown = application.GetVisible(visible) == cad::kOk && visible.IsTrue();
    if (shown && (window == platform::kNoWindow || cad_ports.windows.IsVisible(window))) {
      break;
    }
  }
}
