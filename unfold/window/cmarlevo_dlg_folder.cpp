// The target folder box with its history, and the folder picker of the two "Refer" buttons.

#include "framework/folder_picker.h"
#include "framework/resource_context.h"
#include "platform/file_system.h"
#include "unfold/engine/marlevo_control_ids.h"
#include "unfold/engine/marlevo_string_ids.h"
#include "unfold/engine/parameter_file.h"
#include "unfold/window/cmarlevo_dlg.h"

namespace {

namespace ids = marlevo_ids;
namespace strings = marlevo_strings;

}  // namespace

// The old choice is cleared first, so after a cancelled pick PickedFolder() is empty instead of
// naming an earlier folder.
bool CMarlevoDlg::BrowseForFolder() {
  picked_folder_.clear();
  if (!window_ports_) {
    return false;
  }
  std::string title;
  {
    // The override lasts only for this block: it covers the loading of the title and has ended
    // before the picker opens.
    const framework::CTemporaryResourceOverride scope(resources_);
    title = resources_.LoadStringOrEmpty(strings::kSelectFolder);
  }
  const std::optional<std::string> folder =
      window_ports_->front_end.folder_picker.Pick(title, /*folders_only=*/true, this);
  if (!folder) {
    return false;
  }
  picked_folder_ = *folder;
  return true;
}

// Takes the same steps as ValidateTargetFolderText for the folder box, but ignores the result of
// the refresh.
void CMarlevoDlg::SelectTargetFolder(const std::string& folder) {
  AddToFolderHistory(folder);
  const std::string path = ParameterFilePath(folder);
  if (ports_.file_system.Exists(path)) {
    engine_->LoadParameters(path);
  }
  TargetList().RefreshFromWindow();
}

void CMarlevoDlg::ConnectFolderBox() {
  OnClick(ids::kReferTargetFolder, [this] {
    if (BrowseForFolder()) {
      SelectTargetFolder(picked_folder_);
    }
  });
  OnSelChange(ids::kTargetFolder, [this] {
    const framework::ComboBox& box = ComboAt(ids::kTargetFolder);
    if (box.CurSel() >= 0) {
      SelectTargetFolder(box.ItemText(box.CurSel()));
    }
  });
  OnClick(ids::kReferSaveFolder, [this] {
    if (BrowseForFolder()) {
      SetItemText(ids::kSaveFolderName, picked_folder_);
    }
  });
}

// Row 0 is taken to be the rejected folder. With rows A and B, A is deleted and B is selected;
// with A alone, the text is emptied. The next folder's settings are not loaded here.
void CMarlevoDlg::RejectTargetFolder(int message_id) {
  show_folder_errors_ = false;
  ShowMessage(message_id);
  framework::ComboBox& box = ComboAt(ids::kTargetFolder);
  if (box.Count() > 0) {
    box.DeleteString(0);
  }
  if (box.Count() > 0) {
    box.SetCurSel(0);
  } else {
    box.SetText(std::string());
  }
  SetFocus(ids::kTargetFolder);
  // Switched on again only after SetFocus, so that the focus changes made here do not start a
  // folder check.
  show_folder_errors_ = true;
}
