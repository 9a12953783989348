// Run control of the main window: "Run now", the timers (timed run, command-line batch, list
// refresh), the checks before a run, the interval's up-down control, and closing down.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "parametric/engine/formiva_control_ids.h"
#include "parametric/window/cformiva_dlg.h"
#include "parametric/window/formiva_timers.h"
#include "parametric/window/interval_text.h"
#include "parametric/window/time_of_day.h"
#include "platform/c_readings.h"
#include "platform/clock.h"
#include "platform/collation.h"
#include "platform/file_system.h"
#include "platform/paths.h"
#include "shared/macros/macro_texts.h"
#include "shared/report/run_report.h"

namespace {

namespace ids = formiva_ids;
namespace strings = formiva_strings;
namespace timers = formiva_timers;

// A network folder may take a while to come up: this many pauses of a second before a run
// gives up on the target folder.
constexpr int kFolderPauses = 10;
constexpr std::uint32_t kFolderPauseMs = 1000;

// The up-down control keeps the interval within these.
constexpr int kIntervalLower = 0;
constexpr int kIntervalUpper = 999;

// The extensions of the workbooks a command line may name.
constexpr std::array<const char*, 4> kWorkbookExtensions = {"xls", "xlsx", "xlsm", "xlsb"};

// The options a command-line workbook does not take from the window: its own folder's
// settings decide them.
constexpr std::array<int, 7> kCommandLineClearedOptions = {
    ids::kModelFolder,       ids::kSaveFolder,       ids::kCreateUnfoldDrawing,
    ids::kLargeAssemblyMode, ids::kDeleteExcelFiles, ids::kErrExcelRemain,
    ids::kProcessBackground};

// The extension of a command-line argument: the text after its last ".", or the whole text.
std::string ArgumentExtension(const std::string& argument) {
  // Only the last dot counts: "a.b.xlsx" gives "xlsx". A dot in a folder name can be the last one
  // too, and then the result holds a separator and matches no known extension.
  const std::size_t dot = argument.rfind('.');
  return dot == std::string::npos ? argument : argument.substr(dot + 1);
}

}  // namespace

// The mode is set before the move, since the moved vector can no longer tell whether there were
// arguments.
void CFormivaDlg::SetCommandLineArguments(std::vector<std::string> arguments) {
  command_line_mode_ = !arguments.empty();
  command_line_arguments_ = std::move(arguments);
}

// Wires the buttons, the up-down control, the timers and the system menu to their methods. The
// lambdas hold this, so they may run only while the window object lives.
void CFormivaDlg::ConnectRunControlHandlers() {
  OnClick(ids::kRunNow, [this] { RunNow(); });
  OnClick(ids::kStartTimer, [this] { OnStartTimer(); });
  OnClick(ids::kClose, [this] { CloseProgram(); });
  OnClick(ids::kAddIns, [this] { OpenAddIns(); });
  OnClick(ids::kHelp, [this] { ShowHelp(); });
  OnDeltaPos(ids::kIntervalSpin, [this](int delta) {
    StepInterval(delta);
    return true;
  });
  OnTimer([this](int timer_id) { OnTimerEvent(timer_id); });
  OnSysCommand([this](int command) { OnSystemCommand(command); });
}

void CFormivaDlg::OnSystemCommand(int command) {
  // Closing from the system menu takes the same path as the Close button, so settings and history
  // are stored either way.
  if (command == framework::kSysCommandClose) {
    CloseProgram();
    return;
  }
  if (command == kAboutCommand) {
    ShowAboutBox();
    return;
  }
  if (command == framework::kSysCommandRestore) {
    OnRestoreCommand(command);
    return;
  }
  DefaultSysCommand(command);
}

bool CFormivaDlg::IsFixedIntervalMode() const {
  return Dialog::IsChecked(ids::kFixedInterval);
}

// Reads values_, not the control, so ExchangeValues(true) must have run since the text last
// changed.
int CFormivaDlg::ChosenHour() const {
  return platform::LeadingInt(values_.hour);
}

int CFormivaDlg::ChosenMinute() const {
  return platform::LeadingInt(values_.minute);
}

// Tests the target folder once and then again after each pause, so it makes up to eleven tests
// over about ten seconds. The fixed model and save folders are tested once, and only if their
// options are ticked. Their names come from values_, so callers exchange the values first.
bool CFormivaDlg::CheckFoldersBeforeRun() {
  platform::FileSystem& file_system = ports_.engine.file_system;
  const std::string target = ItemText(ids::kTargetFolder);
  bool found = file_system.IsDirectory(target);
  for (int pause = 0; pause < kFolderPauses && !found; ++pause) {
    ports_.clock.Sleep(kFolderPauseMs);
    found = file_system.IsDirectory(target);
  }
  if (!found) {
    return false;
  }
  if (Dialog::IsChecked(ids::kModelFolder) && !file_system.Exists(values_.model_folder)) {
    return false;
  }
  if (Dialog::IsChecked(ids::kSaveFolder) && !file_system.Exists(values_.save_folder)) {
    return false;
  }
  return true;
}

bool CFormivaDlg::IsTargetTimeReached() const {
  return parametric::IsTargetTimeReached(target_date_, ChosenHour(), ChosenMinute(),
                                         ports_.clock.Now());
}

// Runs the list once. The parameters are saved to the target folder before the run, and the
// refresh afterwards shows the new result texts.
void CFormivaDlg::RunNow() {
  ExchangeValues(true);
  if (!CheckFoldersBeforeRun()) {
    ShowError(strings::kFolderMissing);
    return;
  }
  if (!values_.target_folder.empty()) {
    engine_->SaveParameters(values_.target_folder);
  }
  engine_->RunList();
  // False drops the current check marks: every row returns to the default check.
  RefreshWorkbookList(false);
}

// Pass true when the timer is stopped. While it runs, the run button, the mode choice and both
// kinds of time input are locked, so the schedule cannot be changed under it.
void CFormivaDlg::EnableTimerControls(bool timer_off) {
  EnableItem(ids::kRunNow, timer_off);
  EnableItem(ids::kFixedInterval, timer_off);
  EnableItem(ids::kTimeOfDayMode, timer_off);
  const bool fixed_interval = IsFixedIntervalMode();
  EnableItem(ids::kInterval, timer_off && fixed_interval);
  EnableItem(ids::kIntervalSpin, timer_off && fixed_interval);
  EnableItem(ids::kHour, timer_off && !fixed_interval);
  EnableItem(ids::kMinute, timer_off && !fixed_interval);
}

// Works as a switch: the button's check state after the click tells whether to start or stop. A
// start that fails its checks unticks the button again, so that the button shows a running timer
// only when there is one.
void CFormivaDlg::OnStartTimer() {
  if (!Dialog::IsChecked(ids::kStartTimer)) {
    KillTimer(timers::kRunTimer);
    KillTimer(timers::kRefreshTimer);
    busy_ = false;
    EnableTimerControls(true);
    return;
  }

  ExchangeValues(true);
  // In time-of-day mode the timer only polls: it ticks each minute and OnRunTimer decides whether
  // the run is due.
  std::uint32_t period = timers::kMinuteMs;
  if (IsFixedIntervalMode()) {
    const std::optional<std::int32_t> minutes = parametric::AcceptIntervalText(values_.interval);
    if (!minutes) {
      ShowError(strings::kIntervalInvalid);
      Dialog::SetChecked(ids::kStartTimer, false);
      return;
    }
    interval_minutes_ = *minutes;
    period = parametric::IntervalPeriodMs(interval_minutes_);
  }
  // The inputs are locked only after this last check, so a refused start leaves them usable.
  if (!CheckFoldersBeforeRun()) {
    ShowError(strings::kFolderMissing);
    Dialog::SetChecked(ids::kStartTimer, false);
    return;
  }
  EnableTimerControls(false);
  // Set in both modes, but only time-of-day mode reads it.
  target_date_ = parametric::FirstTargetDate(ports_.clock.Now(), ChosenHour(), ChosenMinute());
  SetTimer(timers::kRunTimer, period);
  SetTimer(timers::kRefreshTimer, timers::kRefreshMs);
}

// Sends each timer to its handler; an unknown id is ignored.
void CFormivaDlg::OnTimerEvent(int timer_id) {
  switch (timer_id) {
    case timers::kRunTimer:
      OnRunTimer();
      break;
    case timers::kCommandLineTimer:
      RunCommandLineBatch();
      break;
    case timers::kRefreshTimer:
      // A timed run refreshes the list itself; a refresh queued meanwhile is dropped.
      if (!busy_) {
        RefreshWorkbookList(true);
      }
      break;
    default:
      break;
  }
}

// One unattended run. The first refresh picks up workbooks added or removed since the last one and
// keeps the user's check marks, so it must come before RunList. The second shows the results and
// sets the marks back to the default.
void CFormivaDlg::TimedRunPass() {
  RefreshWorkbookList(true);
  if (!values_.target_folder.empty()) {
    engine_->SaveParameters(values_.target_folder);
  }
  engine_->RunList();
  RefreshWorkbookList(false);
}

void CFormivaDlg::OnRunTimer() {
  // Not due yet: the timers are left running and the next tick asks again.
  if (!IsFixedIntervalMode() && !IsTargetTimeReached()) {
    return;
  }
  // Both timers stop for the length of the run, which may outlast their periods; otherwise a tick
  // could start a second run inside the first.
  KillTimer(timers::kRunTimer);
  KillTimer(timers::kRefreshTimer);
  // Covers a refresh tick that was already queued when its timer was stopped.
  busy_ = true;

  TimedRunPass();
  if (!IsFixedIntervalMode()) {
    // Example: the target is Monday 08:00 and the run starts then. The target becomes Tuesday
    // 08:00, which is not reached, so nothing more runs. If the clock already shows Wednesday
    // 09:00, Tuesday counts as reached: the target moves to Wednesday, a second pass runs, and
    // Thursday is next.
    target_date_ = parametric::NextDay(target_date_);
    // Still due: a day was missed (the computer slept over it, say). Today's run follows at
    // once, and the next one is tomorrow's.
    if (IsTargetTimeReached()) {
      target_date_ = parametric::WithDateOf(target_date_, ports_.clock.Now());
      TimedRunPass();
      target_date_ = parametric::NextDay(target_date_);
    }
  }

  SetTimer(timers::kRefreshTimer, timers::kRefreshMs);
  std::uint32_t period = timers::kMinuteMs;
  if (IsFixedIntervalMode()) {
    // The text was accepted when the timer started; a settings file loaded since may have
    // replaced it with one that reads as no minutes, and then the last interval stays.
    const std::int32_t minutes = platform::LeadingInt(ItemText(ids::kInterval));
    // For example, a text that reads as 0 after an interval of 15 leaves 15 in force, so the
    // period is never worked out from less than a minute.
    if (minutes >= 1) {
      interval_minutes_ = minutes;
    }
    period = parametric::IntervalPeriodMs(interval_minutes_);
  }
  // The period starts counting here, after the run, so in fixed-interval mode the time between two
  // starts is the interval plus the length of the run.
  SetTimer(timers::kRunTimer, period);
  busy_ = false;
}

// Accepts an argument with a known extension, in any letter case, that names an existing file. A
// folder called "parts.xlsx" is refused by the last test.
bool CFormivaDlg::IsWorkbookArgument(const std::string& argument) {
  const std::string extension = ArgumentExtension(argument);
  const platform::Collator& collator = ports_.engine.collator;
  const bool known = std::any_of(kWorkbookExtensions.begin(), kWorkbookExtensions.end(),
                                 [&](const char* known_extension) {
                                   return collator.EqualsIgnoreCase(extension, known_extension);
                                 });
  platform::FileSystem& file_system = ports_.engine.file_system;
  return known && file_system.Exists(argument) && !file_system.IsDirectory(argument);
}

// Runs the workbooks named on the command line and then closes the program. Each argument is
// accepted or reported as skipped on its own, so one bad name does not stop the others. The report
// is optional, hence the null tests.
void CFormivaDlg::RunCommandLineBatch() {
  ShowWindow(framework::ShowState::kHide);
  // The batch is to run once, so its timer stops before any work; the refresh timer would rebuild
  // the list meanwhile.
  KillTimer(timers::kCommandLineTimer);
  KillTimer(timers::kRefreshTimer);

  platform::FileSystem& file_system = ports_.engine.file_system;
  report::RunReport* report = ports_.report;
  std::vector<std::string> accepted;
  for (const std::string& argument : command_line_arguments_) {
    if (!IsWorkbookArgument(argument)) {
      if (report != nullptr) {
        report->Skipped(argument, WhyNotAWorkbook(argument));
      }
      continue;
    }
    // Cleared anew for each workbook, before its settings are loaded, so that options loaded for
    // the previous one do not carry over.
    for (const int id : kCommandLineClearedOptions) {
      Dialog::SetChecked(id, false);
    }
    const std::string folder = platform::FolderPart(argument);
    // Loads the settings beside the workbook or, if there are none, those of the product folder.
    // The folder checks below depend on this having happened.
    SelectTargetFolder(folder);
    // The folders as the workbook's own settings just set them.
    if (Dialog::IsChecked(ids::kModelFolder) &&
        !file_system.Exists(ItemText(ids::kModelFolderName))) {
      if (report != nullptr) {
        report->Skipped(argument, "the fixed model folder of its settings does not exist: " +
                                      ItemText(ids::kModelFolderName));
      }
      continue;
    }
    if (Dialog::IsChecked(ids::kSaveFolder) &&
        !file_system.Exists(ItemText(ids::kSaveFolderName))) {
      if (report != nullptr) {
        report->Skipped(argument, "the fixed save folder of its settings does not exist: " +
                                      ItemText(ids::kSaveFolderName));
      }
      continue;
    }
    if (report != nullptr) {
      // Repeats the choice SelectTargetFolder made, so that the report names the settings file by
      // the same rule.
      const std::string own = ParametricParameterPath(folder);
      report->SettingsUsed(folder, file_system.Exists(own)
                                       ? own
                                       : ParametricParameterPath(engine_->ProductFolder()));
    }
    accepted.push_back(argument);
  }
  if (!accepted.empty()) {
    if (report != nullptr) {
      for (std::size_t index = 0; index < accepted.size(); ++index) {
        // The report counts from 1. This loop must come before the move below, which empties the
        // list.
        report->HandingOver(index + 1, accepted.size(), accepted[index]);
      }
    }
    engine_->SetCommandLineWorkbooks(std::move(accepted));
    const bool ran = engine_->RunCommandLine();
    if (report != nullptr) {
      ReportCommandLineResults(ran);
    }
  }

  // Reached with no accepted workbook as well, so the program closes in every case.
  ShowWindow(framework::ShowState::kNormal);
  CloseProgram();
}

// Gives the reason for a refusal by IsWorkbookArgument. The folder test comes first, since a
// folder may carry any extension; what is left at the end is an existing file of another type.
std::string CFormivaDlg::WhyNotAWorkbook(const std::string& argument) {
  platform::FileSystem& file_system = ports_.engine.file_system;
  if (file_system.IsDirectory(argument)) {
    return "a folder: name the workbooks in it";
  }
  if (!file_system.Exists(argument)) {
    return "no such file";
  }
  return "not a workbook (xls, xlsx, xlsm, xlsb)";
}

// Goes through the workbooks the engine was given, not through the results, so that a workbook
// without a result is still reported, as failed. Call it only with a report present.
void CFormivaDlg::ReportCommandLineResults(bool ran) {
  // Each result text is the add-in's own; one that does not begin with "OK" tells a failure.
  std::vector<std::pair<std::string, std::string>> results;
  if (ran) {
    results = engine_->CommandLineResults();
  }
  for (const std::string& path : engine_->CommandLineWorkbooks()) {
    const auto found = std::find_if(results.begin(), results.end(),
                                    [&path](const auto& result) { return result.first == path; });
    if (found == results.end()) {
      const char* why = ran                    ? "the add-in gave no result"
                        : engine_->AddInLost() ? "not done: the CAD was lost during the run"
                                               : "the run could not start";
      ports_.report->FileFinished(path, report::FileVerdict::kFailed, why);
      continue;
    }
    // Only the start of the text counts: "OK, 3 done" is a success, "not OK" is a failure.
    const bool ok = found->second.rfind("OK", 0) == 0;
    ports_.report->FileFinished(
        path, ok ? report::FileVerdict::kDone : report::FileVerdict::kFailed, found->second);
  }
}

// Adds the step to the number in the box and holds the sum within the limits: 5 with -1 gives 4, 0
// with -1 stays 0, and a typed 2000 with -1 gives 999.
void CFormivaDlg::StepInterval(int delta) {
  const int minutes = platform::LeadingInt(ItemText(ids::kInterval));
  // In 64 bits, so that a huge typed number cannot overflow on the way.
  const std::int64_t stepped =
      std::clamp<std::int64_t>(std::int64_t{minutes} + delta, kIntervalLower, kIntervalUpper);
  SetItemText(ids::kInterval, std::to_string(stepped));
}

// The common way out for the button, the system menu and the command-line batch. The controls are
// read first, so that the saved parameters hold what the window shows now.
void CFormivaDlg::CloseProgram() {
  UninitializeHelp();
  ExchangeValues(true);
  engine_->ClearMessage304Flag();
  if (!values_.target_folder.empty()) {
    engine_->SaveParameters(values_.target_folder);
  }
  engine_->StoreFolderHistory(FolderHistory());
  // The hook may be unset, and calling an empty function object would throw.
  if (ports_.engine.end_program) {
    ports_.engine.end_program();
  }
}

// Each group's timing is the index of its slot in the macro texts. Slots that no group names keep
// their text, because the work starts from a copy of the current texts.
void CFormivaDlg::AcceptMacroGroups(const std::vector<CMacroGroup>& groups) {
  FormivaMacroTexts texts = macro_texts_;
  for (const CMacroGroup& group : groups) {
    const std::int32_t timing = group.Timing();
    // The sign is tested before the cast below, which would turn -1 into a huge index.
    if (timing < 0 || timing >= static_cast<std::int32_t>(texts.order.size())) {
      continue;
    }
    const auto index = static_cast<std::size_t>(timing);
    texts.order[index] = MacroOrderText(group);
    texts.on_off[index] = MacroOnOffText(group);
  }
  macro_texts_ = texts;
  // Saved only after the new texts are in place.
  engine_->SaveMacroSettings();
}
