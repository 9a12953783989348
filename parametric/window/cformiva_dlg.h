#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/dialog.h"
#include "framework/front_end_ports.h"
#include "parametric/engine/cfolder_disp.h"
#include "parametric/engine/cformiva_ope.h"
#include "parametric/engine/formiva_window_port.h"
#include "parametric/window/cformiva_edit.h"
#include "platform/desktop_text_editor.h"
#include "platform/local_time.h"
#include "shared/macros/cmacro_group.h"

namespace report {
class RunReport;
}

namespace framework {
class HtmlHelp;
}

namespace platform {
class Clock;
class Processes;
}  // namespace platform

// What the main window uses besides the engine's ports: the front end's boxes, pickers and
// modal dialogs (the About box, the add-in macro dialog), help, and the clock of its waits.
struct FormivaDlgPorts {
  FormivaOpePorts engine;
  framework::FrontEndPorts front_end;
  framework::HtmlHelp& help;
  // The add-in macro dialog opens macro parameter files in the editor through them.
  platform::Processes& processes;
  platform::TextEditorCommand editor;
  platform::Clock& clock;
  // Where the command-line workbooks, their results and skipped arguments are told; null:
  // nowhere.
  report::RunReport* report = nullptr;
};

// Formiva's main window (dialog 8000). Its controls are the live job settings; the engine it
// owns reads and sets them through CFormivaWindowPort. It shows the workbooks of the target
// folder with their check marks and result texts.
class CFormivaDlg : public framework::Dialog, public CFormivaWindowPort {
 public:
  // The sort state of the workbook list: the sort column and three direction flags, one for
  // column 0, one for column 1 and one shared by columns 2 and 3.
  struct SortState {
    int column = 0;
    bool name_ascending = true;
    bool result_ascending = true;
    bool date_path_ascending = true;
  };

  // The system menu's command that opens the About box.
  static constexpr int kAboutCommand = 16;

  // Texts and the dialog template come from the resource context's current module.
  CFormivaDlg(framework::MessageLoop& loop, FormivaDlgPorts ports);
  ~CFormivaDlg() override;

  // Builds the controls from dialog 8000 and sets the window up; false when the current
  // resource module has no such dialog.
  bool CreateMainWindow();

  CFormivaOpe& Engine() { return *engine_; }

  // The arguments of the command line, handed over by start-up before the window is created;
  // with at least one, the window runs them once when it has been set up and then closes.
  void SetCommandLineArguments(std::vector<std::string> arguments);
  bool CommandLineMode() const { return command_line_mode_; }

  // --- Data exchange and control states (cformiva_dlg_exchange.cpp) ---

  // From the controls to the values (true) or back (false).
  void ExchangeValues(bool from_controls);
  // The enabling rules of the interval, folder and Excel-file controls.
  void UpdateControlStates();

  // --- The target folder (cformiva_dlg_target_folder.cpp) ---

  // Puts the folder text on top of the history (an entry equal but for case goes) and makes it
  // the text of the target box; the history keeps ten folders.
  void AddToFolderHistory(const std::string& folder);
  // Takes over the typed target folder text; acts only for the target box's own edit field.
  void ValidateTargetFolderText(int from_control);
  // A target folder chosen by the user (from the history or the folder browser).
  void ChooseTargetFolder(const std::string& folder);

  // --- The workbook list (cformiva_dlg_workbook_list.cpp) ---

  // Waits up to ten seconds for the target folder, searches it and rebuilds the rows; false
  // when the rows were not rebuilt.
  bool RefreshWorkbookList(bool keep_checks);
  // Rebuilds the rows from the collection.
  bool FillWorkbookList(bool keep_checks);
  std::string StatusTextFor(std::size_t record_index) const;
  void ForgetResultTexts() { result_texts_.clear(); }
  // Re-sorts the rows by a clicked column.
  void SortByColumn(int column);
  void SetAllChecks(bool checked);

  const std::vector<parametric::CFolderDisp>& Collection() const { return collection_; }
  const SortState& Sort() const { return sort_; }
  const std::string& GeneralResultText() const { return general_result_text_; }
  bool FolderWarningAllowed() const { return folder_warning_allowed_; }

  // Brings the CAD back to view, in at most two attempts, then the window in front of it
  // (cformiva_dlg_cad_view.cpp).
  void BringCadIntoView();

  // --- Run control (cformiva_dlg_run_control.cpp) ---

  // Whether a run may start: the target folder exists (waiting up to ten seconds for it), and
  // so do the fixed model and save folders.
  bool CheckFoldersBeforeRun();
  // Whether the time-of-day run is due now.
  bool IsTargetTimeReached() const;
  // "Run now": saves the settings into the target folder, runs the checked rows, shows the
  // results.
  void RunNow();
  // "Start Timer" clicked: its new check state switches the timers on or off.
  void OnStartTimer();
  // The window's timers (formiva_timers.h).
  void OnTimerEvent(int timer_id);
  // One step of the interval's up-down control.
  void StepInterval(int delta);
  // "Close", the close request and the system menu's close command: saves the settings,
  // stores the folder history and ends the program.
  void CloseProgram();
  // Why a command-line argument is not taken as a workbook.
  std::string WhyNotAWorkbook(const std::string& argument);
  // The result of each command-line workbook, told to the report port (which is set).
  void ReportCommandLineResults(bool ran);
  // --- The window's dialogs and help (cformiva_dlg_dialogs.cpp) ---

  // "Add-Ins": the add-in macro dialog when the macro folder lists anything, else message 302.
  // On OK its groups go to AcceptMacroGroups, then the second add-in's check follows, which
  // clears "Create Unfold Drawing" when that add-in is active.
  void OpenAddIns();
  // The About box (dialog 100 of the program's own module), modal over the window.
  void ShowAboutBox();
  // "Help": the help file of the add-in's help language; every failure is silent.
  void ShowHelp();
  // The add-in macro dialog confirmed: its groups become the macro texts, stored in
  // "Formiva.ini". (The dialog's own check of the second add-in follows it.)
  void AcceptMacroGroups(const std::vector<CMacroGroup>& groups);

  bool IsBusy() const { return busy_; }
  int IntervalMinutes() const { return interval_minutes_; }
  // The day of the next time-of-day run (only year, month and day count).
  const platform::LocalTime& TargetDate() const { return target_date_; }

  // --- CFormivaWindowPort (cformiva_dlg_exchange.cpp) ---
  bool IsChecked(int control_id) const override;
  void SetChecked(int control_id, bool checked) override;
  void SetText(int control_id, const std::string& text) override;
  void SelectListPosition(int control_id, int position) override;
  const FormivaExchangedValues& ExchangedValues() const override { return values_; }
  void TakeValuesFromControls() override { ExchangeValues(true); }
  std::vector<std::string> FolderHistory() const override;
  std::string CurrentTargetFolder() const override;
  void SelectTargetFolder(const std::string& folder) override;
  const FormivaMacroTexts& MacroTexts() const override { return macro_texts_; }
  void SetMacroTexts(const FormivaMacroTexts& texts) override { macro_texts_ = texts; }
  std::vector<FormivaListRow> ListRows() const override;
  void RecordStatus(const std::string& path, const std::string& text) override;
  void ShowMainWindow(framework::ShowState state) override { ShowWindow(state); }
  void SendMainWindowToBottom() override { SendToBottom(); }

 protected:
  bool OnInitDialog() override;

 private:
  // A string of the program's localised resources.
  std::string LoadProgramString(int id) const;
  void ShowError(int string_id);
  void ConnectHandlers();
  void ConnectRunControlHandlers();
  void OnSystemCommand(int command);
  // Restoring from the taskbar; in background mode the CAD comes back to view too.
  void OnRestoreCommand(int command);
  bool IsFixedIntervalMode() const;
  // The chosen hour and minute: the numbers of the lists' texts at the last data exchange.
  int ChosenHour() const;
  int ChosenMinute() const;
  // The timed run (timer 0) and the command-line batch (timer 1).
  void OnRunTimer();
  void RunCommandLineBatch();
  // One pass of a timed run: refresh, save, run, refresh.
  void TimedRunPass();
  // Whether a command-line argument names a workbook that exists.
  bool IsWorkbookArgument(const std::string& argument);
  // Enables the timer mode controls and "Run now" as the timer is off.
  void EnableTimerControls(bool timer_off);
  void BuildWorkbookColumns();
  void ShowSortImages();
  bool IsAscending(int column) const;
  // The text of a record in a list column.
  std::string ColumnText(std::size_t record_index, int column) const;
  // Picks a folder with the platform's browser; empty when cancelled.
  std::string PickFolder();
  // The help viewer's lifetime follows the window: prepared when it has been set up, shut down
  // when it closes.
  void InitializeHelp();
  void UninitializeHelp();

  FormivaDlgPorts ports_;
  std::unique_ptr<CFormivaOpe> engine_;
  CFormivaEdit target_edit_;
  CFormivaEdit interval_edit_;
  FormivaExchangedValues values_;
  FormivaMacroTexts macro_texts_;
  std::int32_t interval_minutes_ = 30;
  bool folder_warning_allowed_ = true;
  bool busy_ = false;
  platform::LocalTime target_date_;
  bool command_line_mode_ = false;
  std::vector<std::string> command_line_arguments_;

  std::vector<parametric::CFolderDisp> collection_;
  // Result texts by full path (compared exactly) and the text for workbooks without one.
  std::map<std::string, std::string> result_texts_;
  std::string general_result_text_;
  SortState sort_;
  std::uint32_t help_cookie_ = 0;
  bool help_initialized_ = false;
};
