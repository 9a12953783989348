#pragma once

#include <array>
#include <string>
#include <vector>

#include "framework/dialog_events.h"

// The values the main window exchanges with its controls on demand (its data exchange). Other
// settings are read from and written to their check boxes directly.
struct FormivaExchangedValues {
  std::string target_folder;  // the text of the target folder box
  std::string interval = "30";
  std::string hour = "00";
  std::string minute = "00";
  std::string model_folder;
  std::string save_folder;
  bool list_default_check = false;
};

// The macro choices of the four timings, as "Formiva.ini" keeps them.
struct FormivaMacroTexts {
  std::array<std::string, 4> order;
  std::array<std::string, 4> on_off;
};

// One row of the workbook list as a run reads it.
struct FormivaListRow {
  std::string file_name;  // column 0
  std::string folder;     // column 3
  bool checked = false;
};

// What Formiva's engine needs of its main window. The window's controls are the live job
// settings; controls are named by the ids of formiva_control_ids.h.
class CFormivaWindowPort {
 public:
  virtual ~CFormivaWindowPort() = default;

  // Check boxes and radio buttons.
  virtual bool IsChecked(int control_id) const = 0;
  virtual void SetChecked(int control_id, bool checked) = 0;
  // Replaces the whole text of an edit box.
  virtual void SetText(int control_id, const std::string& text) = 0;
  // Selects the item at that position of a drop-down list; a position the list lacks leaves
  // no item selected.
  virtual void SelectListPosition(int control_id, int position) = 0;

  // The values of the last data exchange, and the exchange from the controls to them.
  virtual const FormivaExchangedValues& ExchangedValues() const = 0;
  virtual void TakeValuesFromControls() = 0;

  // The entries of the target folder box's list, in list order.
  virtual std::vector<std::string> FolderHistory() const = 0;
  // The first entry of that list; empty when the list is empty.
  virtual std::string CurrentTargetFolder() const = 0;
  // Makes the folder the target and loads its settings, or the product folder's when it has
  // none.
  virtual void SelectTargetFolder(const std::string& folder) = 0;

  // The eight macro texts of the last reading of "Formiva.ini" (or of the macro dialog).
  virtual const FormivaMacroTexts& MacroTexts() const = 0;
  virtual void SetMacroTexts(const FormivaMacroTexts& texts) = 0;

  // The rows of the workbook list, top to bottom.
  virtual std::vector<FormivaListRow> ListRows() const = 0;
  // Stores a result text for a workbook path; the empty path sets the general text.
  virtual void RecordStatus(const std::string& path, const std::string& text) = 0;

  // The program's own window: shown, hidden or minimised, and placed at the bottom of the
  // window order while a run works in the background.
  virtual void ShowMainWindow(framework::ShowState state) = 0;
  virtual void SendMainWindowToBottom() = 0;

 protected:
  CFormivaWindowPort() = default;
  CFormivaWindowPort(const CFormivaWindowPort&) = default;
  CFormivaWindowPort& operator=(const CFormivaWindowPort&) = default;
};
