// Choosing the target folder: the history in the target box, the settings of a chosen folder,
// and the typed folder text.

#include <string>

#include "framework/folder_history.h"
#include "parametric/engine/formiva_control_ids.h"
#include "parametric/window/cformiva_dlg.h"
#include "platform/file_system.h"
#include "platform/paths.h"

namespace {

namespace ids = formiva_ids;

}  // namespace

// Without the target box nothing is recorded; the shared helper is given the size limit of the
// history.
void CFormivaDlg::AddToFolderHistory(const std::string& folder) {
  auto* target = Find<framework::ComboBox>(ids::kTargetFolder);
  if (target == nullptr) {
    return;
  }
  framework::AddToFolderHistory(*target, folder, framework::kFolderHistorySize);
}

// Settles on a folder that has settings: the given one or else the product folder. If neither has
// a settings file, the product folder still enters the history and the current settings stay.
void CFormivaDlg::SelectTargetFolder(const std::string& folder) {
  platform::FileSystem& file_system = ports_.engine.file_system;
  // An empty folder text names no folder: its "settings file" would be one at the root.
  if (!folder.empty() && file_system.Exists(ParametricParameterPath(folder))) {
    AddToFolderHistory(folder);
    engine_->LoadParameters(folder);
    return;
  }
  const std::string product_folder = engine_->ProductFolder();
  AddToFolderHistory(product_folder);
  if (!product_folder.empty() &&
      file_system.Exists(platform::JoinPath(product_folder, kParametricParameterFileName))) {
    engine_->LoadParameters(platform::WithoutTrailingSeparator(product_folder));
  }
}

// Unlike SelectTargetFolder this never falls back: a folder without a settings file is still the
// target, and the current settings stay in use.
void CFormivaDlg::ChooseTargetFolder(const std::string& folder) {
  AddToFolderHistory(folder);
  if (!folder.empty() && ports_.engine.file_system.Exists(ParametricParameterPath(folder))) {
    engine_->LoadParameters(folder);
    UpdateControlStates();
  }
  // Must come before the refresh, which would otherwise write the old folder's results into the
  // new rows.
  ForgetResultTexts();
  RefreshWorkbookList(false);
}

// Acts only when the target box itself is the source. The typed text enters the history first,
// because RefreshWorkbookList takes its folder from there.
void CFormivaDlg::ValidateTargetFolderText(int from_control) {
  if (from_control != ids::kTargetFolder) {
    return;
  }
  ExchangeValues(true);
  const std::string folder = values_.target_folder;
  if (folder.empty()) {
    return;
  }
  AddToFolderHistory(folder);
  platform::FileSystem& file_system = ports_.engine.file_system;
  if (file_system.IsDirectory(folder) && file_system.Exists(ParametricParameterPath(folder))) {
    engine_->LoadParameters(folder);
  }
  UpdateControlStates();
  ForgetResultTexts();
  RefreshWorkbookList(false);
}
