/*
 * Turns the state of the main window into the inputs of a file collection and filters requested
 * paths by type. The window's controls are the shared state: the queries read them, while
 * FilterRequestedFiles changes them as it loads each folder's settings.
 */
#include "platform/file_system.h"
#include "platform/paths.h"
#include "unfold/engine/cmarlevo_ope.h"
#include "unfold/engine/marlevo_control_ids.h"
#include "unfold/engine/marlevo_window_port.h"
#include "unfold/engine/target_filter.h"

std::optional<ExtensionList> CMarlevoOpe::BuildExtensionList() const {
  if (window_ == nullptr) {
    return std::nullopt;
  }
  return ::BuildExtensionList(ReadFileTypeSwitches(*window_));
}

bool CMarlevoOpe::MatchesTargetFilter(const std::string& file_name) const {
  if (window_ == nullptr) {
    // Without a window there is no filter, so every name passes.
    return true;
  }
  return ::MatchesTargetFilter(file_name, window_->SelectedTargetMode(),
                               window_->Text(marlevo_ids::kTargetValue));
}

CTargetCollectionSettings CMarlevoOpe::TargetCollectionSettings() const {
  CTargetCollectionSettings settings;
  if (window_ == nullptr) {
    return settings;
  }
  settings.folder = window_->TargetFolder();
  settings.extensions = BuildExtensionList();
  settings.options.sub_folder = window_->IsChecked(marlevo_ids::kSubFolder);
  settings.options.chk_size_iges = options_.chk_size_iges;
  settings.configurations = window_->IsChecked(marlevo_ids::kConfiguration);
  // The option is worded as a negative, so it is turned round here.
  settings.check_writable = !options_.no_chk_read_only_folder;
  return settings;
}

std::vector<std::string> CMarlevoOpe::FilterRequestedFiles(const std::vector<std::string>& paths) {
  std::vector<std::string> kept;
  if (window_ == nullptr) {
    return kept;
  }
  for (const std::string& path : paths) {
    // Must come before BuildExtensionList, which reads the file types this call loads into the
    // window. Afterwards the window keeps the settings loaded last.
    LoadFolderParameters(platform::FolderPart(path));
    const std::optional<ExtensionList> list = BuildExtensionList();
    if (list && RequestedPathMatches(path, *list)) {
      kept.push_back(path);
    }
  }
  return kept;
}
