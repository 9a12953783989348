#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/dialog.h"
#include "shared/macros/cmacro_group.h"
#include "unfold/engine/cmarlevo_ope.h"
#include "unfold/engine/marlevo_window_port.h"

namespace framework {
class ResourceContext;
}

// Tessaro's main window (dialog 102). Its controls are the live job settings; the engine it
// owns reads and sets them through CMarlevoWindowPort.
class CMarlevoDlg : public framework::Dialog, public CMarlevoWindowPort {
 public:
  // Texts and the dialog template come from the resource context's current module.
  CMarlevoDlg(framework::MessageLoop& loop, framework::ResourceContext& resources,
              MarlevoOpePorts ports);
  ~CMarlevoDlg() override;

  // Builds the controls from dialog 102 and sets the defaults; false when the current resource
  // module has no such dialog.
  bool CreateMainWindow();

  // The settings of the last target folder (its "Parameter.ini", else the product base
  // folder's), then the macro catalogue and the macro choices of "Tessaro.ini".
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
  bool ShowFolderErrors() const { return show_folder_errors_; }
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
  // The row text of an entry, from the current string table.
  std::string OptionText(OptionList list, int code) const;
  // The code of a row text; a text that names no entry counts as code 1.
  int OptionCode(OptionList list, const std::string& text) const;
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
  // Set while the rules run, so that the rows they switch on again do not start them anew.
  bool applying_option_rules_ = false;
};
