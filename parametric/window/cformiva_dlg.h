#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/dialog.h"
#include "parametric/engine/cfolder_disp.h"
#include "parametric/engine/cformiva_ope.h"
#include "parametric/engine/formiva_window_port.h"
#include "parametric/window/cformiva_edit.h"

namespace framework {
class FolderPicker;
}

namespace platform {
class Clock;
}

// What the main window uses besides the engine's ports.
struct FormivaDlgPorts {
  FormivaOpePorts engine;
  framework::FolderPicker& folder_picker;
  platform::Clock& clock;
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

  // Texts and the dialog template come from the resource context's current module.
  CFormivaDlg(framework::MessageLoop& loop, FormivaDlgPorts ports);
  ~CFormivaDlg() override;

  // Builds the controls from dialog 8000 and sets the window up; false when the current
  // resource module has no such dialog.
  bool CreateMainWindow();

  CFormivaOpe& Engine() { return *engine_; }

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
  // How often a run placed the window at the bottom of the window order.
  int TimesSentToBottom() const { return times_sent_to_bottom_; }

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
  void SendMainWindowToBottom() override { ++times_sent_to_bottom_; }

 protected:
  bool OnInitDialog() override;

 private:
  // A string of the program's localised resources.
  std::string LoadProgramString(int id) const;
  void ShowError(int string_id);
  void ConnectHandlers();
  void BuildWorkbookColumns();
  void ShowSortImages();
  bool IsAscending(int column) const;
  // The text of a record in a list column.
  std::string ColumnText(std::size_t record_index, int column) const;
  // Picks a folder with the platform's browser; empty when cancelled.
  std::string PickFolder();

  FormivaDlgPorts ports_;
  std::unique_ptr<CFormivaOpe> engine_;
  CFormivaEdit target_edit_;
  CFormivaEdit interval_edit_;
  FormivaExchangedValues values_;
  FormivaMacroTexts macro_texts_;
  std::int32_t interval_minutes_ = 30;
  bool folder_warning_allowed_ = true;
  bool busy_ = false;

  std::vector<parametric::CFolderDisp> collection_;
  // Result texts by full path (compared exactly) and the text for workbooks without one.
  std::map<std::string, std::string> result_texts_;
  std::string general_result_text_;
  SortState sort_;
  int times_sent_to_bottom_ = 0;
};
