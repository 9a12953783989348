#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/dialog.h"
#include "framework/message_boxes.h"
#include "shared/cad/cad_application.h"
#include "shared/macros/cmacro_group.h"
#include "unfold/engine/cmarlevo_ope.h"
#include "unfold/engine/marlevo_control_ids.h"
#include "unfold/engine/marlevo_window_port.h"
#include "unfold/window/cmarlevo_edit.h"
#include "unfold/window/marlevo_dlg_ports.h"
#include "unfold/window/target_list_access.h"
#include "unfold/window/target_list_window.h"

namespace framework {
class ResourceContext;
}

class CMarlevoTargetList;

// Tessaro's main window (dialog 102). Its controls are the live job settings; the engine it
// owns reads and sets them through CMarlevoWindowPort, its target list through
// CTargetListWindow.
class CMarlevoDlg : public framework::Dialog, public CMarlevoWindowPort, private CTargetListWindow {
 public:
  // Texts and the dialog template come from the resource context's current module. A window
  // with window ports also runs batches: its engine reaches the add-in through their CAD
  // ports, and the window shows its boxes, pickers, dialogs and help through them. Without
  // them it only holds the settings, and what would need them does nothing.
  CMarlevoDlg(framework::MessageLoop& loop, framework::ResourceContext& resources,
              MarlevoOpePorts ports, std::optional<MarlevoDlgPorts> window_ports = std::nullopt);
  ~CMarlevoDlg() override;

  // Builds the controls from dialog 102 and sets the defaults; false when the current resource
  // module has no such dialog.
  bool CreateMainWindow();

  // The settings of the last target folder (its "Parameter.ini" with its files listed, else
  // the product base folder's), the add-in's folder history, then the macro catalogue and the
  // macro choices of "Tessaro.ini". Opening the main window starts with it.
  void LoadStartSettings(const std::string& last_target_folder);

  CMarlevoOpe& Engine() { return *engine_; }

  // The text tests of the fields.
  static bool IsValidNumberField(std::string_view text);
  static bool IsValidFixedName(std::string_view text);
  static bool HasNoForbiddenCharacter(std::string_view text);

  // The macro catalogue: the groups of the six timings, kept for the life of the window.
  const std::string& MacroFolder() const { return macro_folder_; }
  // Scans the macro folder into the groups (new macros appended); false when it cannot be
  // listed.
  bool ScanUserMacros();
  const std::vector<CMacroGroup>& MacroGroups() const { return macro_groups_; }
  void SetMacroGroups(std::vector<CMacroGroup> groups) { macro_groups_ = std::move(groups); }

  std::int32_t RepeatMinutes() const { return repeat_minutes_; }
  bool ShowFolderErrors() const override { return show_folder_errors_; }
  bool FixedNameInvalid() const { return fixed_name_invalid_; }

  // The rows of an option list as the list view shows them.
  framework::ListView& OptionListView(OptionList list);

  // --- The option lists' rules (cmarlevo_dlg_option_rules.cpp) ---

  // Moves the first selected row (row 0 when none) of the list with that many rows one place
  // up or down; a row that cannot move is only selected. The list gets the focus.
  bool MoveOptionRow(int row_count, bool up);
  // Enables each row's parameter controls by its state; a row whose parameters are unusable
  // is switched on again.
  bool UpdateMaterialOptionStates();
  bool UpdateFrontFaceOptionStates();
  // Switches a group's controls on (then applies its rules) or off.
  void EnableMaterialGroup(bool on);
  void EnableFrontFaceGroup(bool on);

  // --- Run control and fields (cmarlevo_dlg_init.cpp, cmarlevo_dlg_run_control.cpp,
  // cmarlevo_dlg_fields.cpp, cmarlevo_dlg_folder.cpp, cmarlevo_dlg_buttons.cpp) ---

  // Creates the window from dialog 102 and completes its set-up: its fields' keys and
  // handlers, the settings of the last target folder, the enabling rules, the folder history
  // from the add-in, the macros, the start-up run in request mode and help. False when the
  // dialog cannot be created.
  bool OpenMainWindow();
  // The target list's side; null: an empty list that never needs refreshing.
  void SetTargetList(CTargetListAccess* list) { target_list_ = list; }

  // "Run now": saves the controls into the target folder's "Parameter.ini", reads its
  // options again, checks the folders and runs one batch with both run buttons disabled.
  void RunNow();
  // "Start Timer" was clicked: its new state arms or stops the repeat and poll timers.
  void ToggleRepeatTimer();
  // The window's timers (marlevo_timers.h).
  void HandleTimer(int timer_id);
  // The target folder exists (waiting up to ten seconds) and so does a fixed save folder;
  // otherwise the message is shown and "Start Timer" released.
  bool CheckFoldersBeforeRun();
  // One batch over the checked rows or the requested files, in slices with CAD restarts
  // between them; false when a check failed or the add-in reported a failure.
  bool ExecuteBatch();
  // Request mode and its files, told to the add-in as the arguments of this start. Switching it
  // on without a file changes nothing and gives false.
  bool EnterRequestMode(bool on, std::vector<std::string> files);
  // What closing saves: the macro choices, the target folder's settings and the folder
  // history in the add-in.
  void SaveOnClose();
  // "Close" and the system close command: help ends, SaveOnClose, then the program ends.
  void CloseProgram();
  // A modal error box (by default) with the text of the string id and the program's title.
  void ShowMessage(int string_id, std::uint32_t flags = framework::kMbIconError);
  bool RequestMode() const { return request_mode_; }
  const std::vector<std::string>& RequestedFiles() const { return requested_files_; }
  bool TimerStarted() const { return timer_started_; }

  // The enabling rules of the check boxes, in their order.
  void UpdateControlStates() override;
  // Enter in a CMarlevoEdit, or the folder box losing the focus: the folder box commits its
  // folder, the user extension field refreshes the list; other fields accept.
  bool ValidateTargetFolderText(int control_id);
  // The folder picker; true with the chosen folder in PickedFolder().
  bool BrowseForFolder();
  const std::string& PickedFolder() const { return picked_folder_; }

  double AcceptedNumber(int control_id) const override;
  void SendToBottomOfWindowOrder() override { SendToBottom(); }
  bool RunRequestedFiles(const std::vector<std::string>& paths) override;

  // --- The target list (marlevo_target_list.h) ---

  // The window's own target list with its refresh (marlevo_target_list.h), made with the
  // controls unless another one was set before; null until then.
  CMarlevoTargetList* OwnTargetList() { return own_target_list_.get(); }
  // A refresh found the target folder missing or read-only: says so (message_id) and drops
  // the folder from the history, the next entry becoming the target. No further folder error
  // is shown while the box is up.
  void RejectTargetFolder(int message_id) override;

  // --- CMarlevoWindowPort ---
  bool IsChecked(int control_id) const override;
  void SetChecked(int control_id, bool checked) override;
  std::string Text(int control_id) const override;
  void SetText(int control_id, const std::string& text) override;
  void SetEnabled(int control_id, bool enabled) override;
  TargetMode SelectedTargetMode() const override;
  void SelectTargetMode(TargetMode mode) override;
  void SetRepeatMinutes(std::int32_t minutes) override { repeat_minutes_ = minutes; }
  std::uint32_t FaceColour() const override { return face_colour_; }
  void SetFaceColour(std::uint32_t colour) override;
  std::vector<OptionRowState> OptionRows(OptionList list) const override;
  void SetOptionRows(OptionList list, const std::vector<OptionRowState>& rows) override;
  std::vector<std::string> FolderHistory() const override;
  void AddToFolderHistory(const std::string& folder) override;
  CMacroGroup* MacroGroup(std::int32_t timing) override;

 protected:
  bool OnInitDialog() override;

 private:
  // --- CTargetListWindow (cmarlevo_dlg_target_list.cpp) ---
  framework::ListView& TargetListView() override;
  void HandleTargetClick(int control_id, std::function<void()> handler) override;
  void HandleTargetColumnClick(std::function<void(int column)> handler) override;
  void HandleTargetValueLeft(std::function<void()> handler) override;
  void FocusTargetList() override;
  bool SearchSubfolders() const override;
  std::string TargetFolderText() const override;
  TargetMode TargetOption() const override;
  std::string TargetValue() const override;
  void SetTargetOption(TargetMode mode) override;
  CTargetCollectionSettings TargetCollectionSettings() const override;
  bool QueryConfigurations(std::vector<CFolderDisp>& records) override;
  bool MatchesTargetFilter(const std::string& file_name) const override;
  std::vector<bool> NotBatchedChecks(const std::vector<NotBatchedRow>& rows) override;
  std::string CurrentTargetFolder() const override;
  void ArmTimer(int timer_id, std::uint32_t interval_ms) override;
  void StopTimer(int timer_id) override;

  // The row text of an entry, from the program's module.
  std::string OptionText(OptionList list, int code) const;
  // The code a row was built with; a row without one is known by its text, and a text that names
  // no entry counts as code 1.
  int OptionCode(OptionList list, const framework::ListView& view, int row) const;
  void BuildOptionList(OptionList list);
  // Registers the handlers of the two lists and their Up and Down buttons.
  void ConnectOptionLists();

  framework::ResourceContext& resources_;
  MarlevoOpePorts ports_;
  std::unique_ptr<CMarlevoOpe> engine_;
  std::string macro_folder_;
  std::vector<CMacroGroup> macro_groups_;
  std::int32_t repeat_minutes_ = 15;
  std::uint32_t face_colour_ = 255;
  bool show_folder_errors_ = true;
  bool fixed_name_invalid_ = false;

  void ConnectWindowHandlers();
  void ConnectCheckBoxRules();
  void ConnectFieldChecks();
  void ConnectFolderBox();
  void ConnectButtons();
  CTargetListAccess& TargetList();
  void PeriodicRun();
  void StartUpRun();
  // One engine call, then the log viewer of a background run is minimised.
  // first: the number of the slice's first file in the run (from 1); total: the run's files.
  bool RunSlice(const std::vector<std::string>& paths,
                const std::vector<std::string>& configurations, std::size_t first,
                std::size_t total);
  // --- What runs tell the operator (cmarlevo_dlg_report.cpp) ---
  report::RunReport* Report() const;
  // The requested files the filter left out, each with its reason; the settings files used.
  void ReportRequestFilter(const std::vector<std::string>& requested,
                           const std::vector<std::string>& kept);
  // The files of one slice as they are handed over; first: the number of the first, from 1.
  void ReportHandingOver(const std::vector<std::string>& paths, std::size_t first,
                         std::size_t total);
  // The results of the slice just handed over, from the add-in's per-file logs that the slice
  // wrote.
  void ReportSliceResults(bool slice_ok);
  // Files of slices the run never reached: failed, for the reason given.
  void ReportNotHandedOver(const std::vector<std::string>& paths, const std::string& reason);
  void OnSystemCommand(int command);
  void RestoreCadInBackground();
  // Up to two rounds of showing the CAD and its window until both are visible.
  void BringCadIntoView(cad::CadApplication& application);
  // A folder chosen in the box or with "Refer": on top of the history, its settings, the list.
  void SelectTargetFolder(const std::string& folder);
  // The message of a field's check; 0 when the field accepts its text.
  int FieldCheckMessage(int control_id) const;
  void CheckFieldOnLeave(int control_id);
  // The rules of UpdateControlStates by their number (1 to 8).
  void ApplyControlRule(int rule);
  void ShowAddInParameters();
  void ShowHelp();
  void OpenAddIns();
  void PickFaceColour();

  std::optional<MarlevoDlgPorts> window_ports_;
  // The files of the slice in progress, with the time of the per-file log each had before it
  // (nothing: none), so that an old log is not taken for this run's.
  std::vector<std::pair<std::string, std::optional<std::uint64_t>>> slice_logs_;
  CTargetListAccess* target_list_ = nullptr;
  // The fields that ask for all keys: the folder box's edit field, the user extensions, the
  // three sizes and the minutes.
  std::array<CMarlevoEdit, 6> edits_{
      CMarlevoEdit(marlevo_ids::kTargetFolder),  CMarlevoEdit(marlevo_ids::kUserDefineExt),
      CMarlevoEdit(marlevo_ids::kFilletSize),    CMarlevoEdit(marlevo_ids::kDirection),
      CMarlevoEdit(marlevo_ids::kTriangleDepth), CMarlevoEdit(marlevo_ids::kTime)};
  bool timer_started_ = false;
  bool request_mode_ = false;
  std::vector<std::string> requested_files_;
  // The interval timer 0 was last armed with.
  std::uint32_t repeat_interval_ms_ = 0;
  std::string picked_folder_;
  std::uint32_t help_cookie_ = 0;
  bool help_initialized_ = false;
  // Set while the message of the fillet or direction check is up.
  bool size_check_open_ = false;
  // The last accepted value of each size field.
  mutable std::map<int, double> accepted_numbers_;

  // Set while the rules run, so that the rows they switch on again do not start them anew.
  bool applying_option_rules_ = false;
  // Declared last so that it goes first: its worker ends while the window still stands.
  std::unique_ptr<CMarlevoTargetList> own_target_list_;
};
