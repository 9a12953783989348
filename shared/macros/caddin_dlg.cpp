/*
 * Runs the macro dialog that both programs share, with their differences held in a CAddInDlgSetup.
 * The list control is the working state of the timing on show: ticks and row order live only there
 * until WriteBack turns the rows into that timing's group. WriteBack therefore has to run before
 * the list is refilled for another timing and before OK hands the groups over. Each row's item
 * data is its index in shown_macros_, which leads back to the macro's file path however the rows
 * are moved. OpenAddInDlg is the entry point that checks the folder, builds the dialog and runs it
 * modally.
 */
#include "shared/macros/caddin_dlg.h"

#include <cstddef>
#include <optional>
#include <utility>

#include "framework/message_boxes.h"
#include "framework/modal_dialog.h"
#include "framework/resource_context.h"
#include "platform/file_system.h"
#include "platform/paths.h"

namespace {

// The list has one column and no header; the width of its only column in pixels.
constexpr int kColumnWidth = 229;

constexpr const char* kMacroExtension = ".swp";
constexpr const char* kParameterExtension = ".ini";

// The message with its "%s" replaced by the argument. Texts may come from a language
// library, so they never go through a printf-style formatter.
std::string WithArgument(std::string text, const std::string& argument) {
  // Only the first "%s" is replaced; a text without one is returned unchanged, so a translation
  // that lost the placeholder still shows.
  const std::size_t place = text.find("%s");
  if (place != std::string::npos) {
    text.replace(place, 2, argument);
  }
  return text;
}

std::string InMacroFolder(const std::string& folder, const std::string& file_name) {
  return folder + platform::kPathSeparator + file_name;
}

}  // namespace

CAddInDlgSetup TessaroAddInDlgSetup() {
  CAddInDlgSetup setup;
  setup.dialog_id = 135;
  setup.timing_combo_id = 1077;
  setup.macro_list_id = 1070;
  setup.up_id = 1068;
  setup.down_id = 1069;
  setup.parameter_id = 3;
  setup.timings = UnfoldMacroTimings();
  setup.icon_id = 139;
  setup.message_caption = "Tessaro";
  setup.no_selection_message = 121;
  setup.missing_parameter_file_message = 120;
  setup.missing_folder_message = 122;
  return setup;
}

// parameter_id stays 0, so OnInitDialog attaches no Parameter handler and the two messages that
// only OnParameter shows can stay 0 as well.
CAddInDlgSetup FormivaAddInDlgSetup() {
  CAddInDlgSetup setup;
  setup.dialog_id = 8029;
  setup.timing_combo_id = 8033;
  setup.macro_list_id = 8032;
  setup.up_id = 8030;
  setup.down_id = 8031;
  setup.timings = ParametricMacroTimings();
  setup.message_caption = "Formiva";
  setup.missing_folder_message = 302;
  return setup;
}

CAddInDlg::CAddInDlg(const CAddInDlgPorts& ports, CAddInDlgSetup setup, std::string macro_folder,
                     std::vector<CMacroGroup> groups)
    : ports_(ports),
      setup_(std::move(setup)),
      macro_folder_(std::move(macro_folder)),
      groups_(std::move(groups)) {
  // Called for its side effect: a timing without a group gets an empty one now, so Groups() covers
  // all timings of the setup even if the user never picks them.
  for (const MacroTiming& timing : setup_.timings) {
    GroupOf(timing.id);
  }
}

void CAddInDlg::SetOkHooks(GroupsHook hand_back, GroupsHook check) {
  hand_back_ = std::move(hand_back);
  check_ = std::move(check);
}

std::int32_t CAddInDlg::CurrentTiming() const {
  if (current_index_ < 0 || static_cast<std::size_t>(current_index_) >= setup_.timings.size()) {
    return -1;
  }
  return setup_.timings[static_cast<std::size_t>(current_index_)].id;
}

// Appends an empty group when none has this timing. That can reallocate groups_, so a reference
// from an earlier call must not be kept across another one. With duplicate timings the first group
// wins.
CMacroGroup& CAddInDlg::GroupOf(std::int32_t timing) {
  for (CMacroGroup& group : groups_) {
    if (group.Timing() == timing) {
      return group;
    }
  }
  return groups_.emplace_back(timing);
}

bool CAddInDlg::OnInitDialog() {
  auto* combo = Find<framework::ComboBox>(setup_.timing_combo_id);
  auto* list = Find<framework::ListView>(setup_.macro_list_id);
  if (combo == nullptr || list == nullptr) {
    return false;
  }
  current_index_ = -1;
  shown_macros_.clear();
  combo->ResetContent();
  for (const MacroTiming& timing : setup_.timings) {
    combo->AddString(ports_.resources.LoadStringOrEmpty(timing.label_string_id));
  }
  list->InsertColumn(0, "", kColumnWidth);
  // The first timing is shown at once, so current_index_ and the list already agree when the
  // handlers below are attached.
  if (!setup_.timings.empty()) {
    combo->SetCurSel(0);
    current_index_ = 0;
    FillList(0);
  }

  OnSelChange(setup_.timing_combo_id, [this] { OnTimingChange(); });
  OnClick(setup_.up_id, [this] { MoveRow(true); });
  OnClick(setup_.down_id, [this] { MoveRow(false); });
  if (setup_.parameter_id != 0) {
    OnClick(setup_.parameter_id, [this] { OnParameter(); });
  }
  OnClick(framework::kIdOk, [this] { OnOk(); });
  return true;
}

// The index must be valid for setup_.timings; it is not checked here. Rows are discarded without
// being saved, so callers run WriteBack first if the list holds edits.
void CAddInDlg::FillList(int timing_index) {
  framework::ListView& list = ListAt(setup_.macro_list_id);
  list.DeleteAllItems();
  const MacroTiming& timing = setup_.timings[static_cast<std::size_t>(timing_index)];
  // A copy, because WriteBack replaces the group's macros while it still reads paths from here.
  shown_macros_ = GroupOf(timing.id).Macros();
  for (std::size_t index = 0; index < shown_macros_.size(); ++index) {
    const CMacroDisp& macro = shown_macros_[index];
    const int row =
        list.InsertItem(static_cast<int>(index), macro.Name(), static_cast<std::uint32_t>(index));
    list.SetCheck(row, macro.IsOn());
  }
}

void CAddInDlg::WriteBack() {
  if (current_index_ < 0) {
    return;
  }
  const framework::ListView& list = ListAt(setup_.macro_list_id);
  std::vector<CMacroDisp> macros;
  macros.reserve(static_cast<std::size_t>(list.ItemCount()));
  for (int row = 0; row < list.ItemCount(); ++row) {
    std::string name = list.ItemText(row, 0);
    // A row keeps the path of the file it was listed from, so that a macro file whose
    // extension is not written "swp" is still found where names are case-sensitive.
    const std::size_t shown = list.ItemData(row);
    std::string path;
    // The item data is trusted only if it is in range and the name still matches. Otherwise, or
    // when the stored path is empty, the path is built from the folder: a row "Bend" becomes
    // "Bend.swp" in macro_folder_.
    if (shown < shown_macros_.size() && shown_macros_[shown].Name() == name &&
        !shown_macros_[shown].Path().empty()) {
      path = shown_macros_[shown].Path();
    } else {
      path = InMacroFolder(macro_folder_, name + kMacroExtension);
    }
    macros.emplace_back(std::move(name), std::move(path), list.IsChecked(row));
  }
  GroupOf(CurrentTiming()).SetMacros(std::move(macros));
}

// The combo box already holds the new choice while current_index_ still names the old timing.
// WriteBack must run in between, or the rows of the old timing would be stored under the new one.
void CAddInDlg::OnTimingChange() {
  const int chosen = ComboAt(setup_.timing_combo_id).CurSel();
  if (chosen < 0 || static_cast<std::size_t>(chosen) >= setup_.timings.size()) {
    return;
  }
  WriteBack();
  current_index_ = chosen;
  FillList(chosen);
}

void CAddInDlg::MoveRow(bool up) {
  framework::ListView& list = ListAt(setup_.macro_list_id);
  const int row = list.NextSelected(-1);
  if (row < 0) {
    return;
  }
  const int target = up ? row - 1 : row + 1;
  // At either end the row stays put and only regains the focus that the click on the button took
  // from the list.
  if (target < 0 || target >= list.ItemCount()) {
    FocusRow(row);
    return;
  }
  std::string text = list.ItemText(row, 0);
  const bool checked = list.IsChecked(row);
  // The row is deleted and inserted again, so its text, tick and item data are saved first. Losing
  // the item data would cut the row off from its file path. Since the row is already gone at
  // insertion, target is its final index: moving row 1 down inserts at 2, behind the former row 2.
  const std::uint32_t data = list.ItemData(row);
  list.DeleteItem(row);
  const int moved = list.InsertItem(target, std::move(text), data);
  list.SetCheck(moved, checked);
  FocusRow(moved);
}

void CAddInDlg::OnParameter() {
  framework::ListView& list = ListAt(setup_.macro_list_id);
  const int row = list.NextSelected(-1);
  if (row < 0) {
    ShowError(ports_.resources.LoadStringOrEmpty(setup_.no_selection_message));
    return;
  }
  const std::string file_name = list.ItemText(row, 0) + kParameterExtension;
  const std::string path = InMacroFolder(macro_folder_, file_name);
  // A folder that happens to bear the parameter file's name counts as missing, since the editor
  // needs a file.
  if (ports_.file_system.Exists(path) && !ports_.file_system.IsDirectory(path)) {
    platform::OpenInTextEditor(ports_.processes, ports_.editor, path);
  } else {
    ShowError(WithArgument(
        ports_.resources.LoadStringOrEmpty(setup_.missing_parameter_file_message), file_name));
  }
  FocusRow(row);
}

// The order matters: the hooks get groups_, which lacks the latest edits of the visible timing
// until WriteBack has run, and check may rely on what hand_back stored. The dialog closes whatever
// the hooks do, as they return nothing.
void CAddInDlg::OnOk() {
  WriteBack();
  if (hand_back_) {
    hand_back_(groups_);
  }
  if (check_) {
    check_(groups_);
  }
  EndDialog(framework::kIdOk);
}

void CAddInDlg::FocusRow(int row) {
  framework::ListView& list = ListAt(setup_.macro_list_id);
  list.SetSelected(row, true);
  list.SetFocusedRow(row);
  SetFocus(setup_.macro_list_id);
}

void CAddInDlg::ShowError(const std::string& text) {
  ports_.message_boxes.Show(text, setup_.message_caption,
                            framework::kMbOk | framework::kMbIconError, nullptr);
}

int OpenAddInDlg(const CAddInDlgPorts& ports, const CAddInDlgSetup& setup,
                 const std::string& macro_folder,
                 const std::function<std::vector<CMacroGroup>()>& working_copy,
                 const framework::Dialog* main_window, CAddInDlg::GroupsHook hand_back,
                 CAddInDlg::GroupsHook check) {
  // Must live until the end of the function, because the messages, the template and the strings
  // loaded during DoModal are all looked up through ports.resources.
  const framework::CTemporaryResourceOverride scope(ports.resources);
  // An empty folder text would name the working folder, which is never the macro folder.
  if (macro_folder.empty() || !ports.file_system.IsDirectory(macro_folder)) {
    ports.message_boxes.Show(ports.resources.LoadStringOrEmpty(setup.missing_folder_message),
                             main_window != nullptr ? main_window->Title() : std::string(),
                             framework::kMbOk | framework::kMbIconError, main_window);
    return 0;
  }
  const framework::DialogTemplate* definition = ports.resources.FindDialog(setup.dialog_id);
  if (definition == nullptr) {
    return 0;
  }
  // The working copy is taken only once the folder and the template are known to exist; an empty
  // function gives a dialog whose groups all start empty.
  CAddInDlg dialog(ports, setup, macro_folder,
                   working_copy ? working_copy() : std::vector<CMacroGroup>{});
  dialog.SetOkHooks(std::move(hand_back), std::move(check));
  const int result = framework::DoModal(
      ports.modal, dialog, *definition,
      [&ports](int id) -> std::optional<std::string> { return ports.resources.LoadString(id); },
      main_window);
  // A negative result from DoModal is reported as 0, the same as when nothing was opened, so
  // callers need to test only for the button ids.
  return result < 0 ? 0 : result;
}
