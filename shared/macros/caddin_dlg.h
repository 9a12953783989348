#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "framework/dialog.h"
#include "platform/desktop_text_editor.h"
#include "shared/macros/cmacro_group.h"
#include "shared/macros/macro_timings.h"

namespace framework {
class MessageBoxes;
class ModalDialogs;
class ResourceContext;
}  // namespace framework

namespace platform {
class FileSystem;
class Processes;
}  // namespace platform

// What the add-in macro dialog of one program looks like and says: its template and control
// ids, its timings, the messages and icon. TessaroAddInDlgSetup and FormivaAddInDlgSetup give
// the two programs' values.
struct CAddInDlgSetup {
  int dialog_id = 0;
  int timing_combo_id = 0;
  int macro_list_id = 0;
  int up_id = 0;
  int down_id = 0;
  // The Parameter button; 0 for a dialog without one.
  int parameter_id = 0;
  std::span<const MacroTiming> timings;
  // The dialog's icon; 0 for none.
  int icon_id = 0;
  // Caption of the dialog's own messages.
  std::string message_caption;
  int no_selection_message = 0;            // Parameter without a selected row
  int missing_parameter_file_message = 0;  // "%s" stands for the file name
  // Shown by the main window when the macro folder cannot be listed.
  int missing_folder_message = 0;
};

CAddInDlgSetup TessaroAddInDlgSetup();
CAddInDlgSetup FormivaAddInDlgSetup();

// What the dialog uses from outside.
struct CAddInDlgPorts {
  framework::ResourceContext& resources;
  framework::MessageBoxes& message_boxes;
  framework::ModalDialogs& modal;
  platform::FileSystem& file_system;
  platform::Processes& processes;
  // The editor that opens a macro's parameter file.
  platform::TextEditorCommand editor;
};

// The add-in macro dialog: the macros of each timing in a list with check boxes, to order
// and switch on and off. It works on its own copy of the groups; OK hands that copy back and
// then runs the program's check, Cancel drops it.
class CAddInDlg : public framework::Dialog {
 public:
  using GroupsHook = std::function<void(const std::vector<CMacroGroup>& groups)>;

  // groups: the working copy. A timing of the setup without a group gets an empty one.
  CAddInDlg(const CAddInDlgPorts& ports, CAddInDlgSetup setup, std::string macro_folder,
            std::vector<CMacroGroup> groups);

  // On OK, after the list was written back: hand_back receives the groups, then check runs
  // on them (the parametric program's second add-in check). Either may be empty.
  void SetOkHooks(GroupsHook hand_back, GroupsHook check);

  const std::vector<CMacroGroup>& Groups() const { return groups_; }
  // The timing whose macros the list shows; -1 before the dialog is created.
  std::int32_t CurrentTiming() const;
  int IconId() const { return setup_.icon_id; }
  const CAddInDlgSetup& Setup() const { return setup_; }

 protected:
  bool OnInitDialog() override;

 private:
  CMacroGroup& GroupOf(std::int32_t timing);
  // Shows the macros of the timing at that index of the setup's timings.
  void FillList(int timing_index);
  // Replaces the current timing's group with the rows of the list.
  void WriteBack();
  void OnTimingChange();
  void MoveRow(bool up);
  void OnParameter();
  void OnOk();
  // Selects and focuses the row, and gives the list the focus.
  void FocusRow(int row);
  void ShowError(const std::string& text);

  CAddInDlgPorts ports_;
  CAddInDlgSetup setup_;
  std::string macro_folder_;
  std::vector<CMacroGroup> groups_;
  int current_index_ = -1;
  // The macros the list was filled from, so that a row keeps the path of its file.
  std::vector<CMacroDisp> shown_macros_;
  GroupsHook hand_back_;
  GroupsHook check_;
};

// The Add-Ins button of a main window. With the program's resource module active, checks that
// the macro folder can be listed (otherwise shows the folder message with the main window's
// caption and opens nothing), takes the working copy and runs the dialog modally. The dialog's
// result (framework::kIdOk or kIdCancel); 0 when nothing was opened.
int OpenAddInDlg(const CAddInDlgPorts& ports, const CAddInDlgSetup& setup,
                 const std::string& macro_folder,
                 const std::function<std::vector<CMacroGroup>()>& working_copy,
                 const framework::Dialog* main_window, CAddInDlg::GroupsHook hand_back,
                 CAddInDlg::GroupsHook check = {});
