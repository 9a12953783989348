#include "platform/file_system.h"
#include "platform/paths.h"
#include "unfold/engine/cmarlevo_ope.h"
#include "unfold/engine/marlevo_control_ids.h"
#include "unfold/engine/marlevo_window_port.h"
#include "unfold/engine/number_text.h"
#include "unfold/engine/target_filter.h"

std::optional<ExtensionList> CMarlevoOpe::BuildExtensionList() const {
  if (window_ == nullptr) {
    return std::nullopt;
  }
  return ::BuildExtensionList(ReadFileTypeSwitches(*window_));
}

void CMarlevoOpe::CollectFiles(const std::string& folder, const ExtensionList& list,
                               std::vector<CFolderDisp>& records, bool name_mode) {
  CollectOptions options;
  options.sub_folder = window_ != nullptr && window_->IsChecked(marlevo_ids::kSubFolder);
  options.chk_size_iges = options_.chk_size_iges;
  collector_.CollectFiles(folder, list, options, records, name_mode);
}

bool CMarlevoOpe::MatchesTargetFilter(const std::string& file_name) const {
  if (window_ == nullptr) {
    return true;
  }
  return ::MatchesTargetFilter(file_name, window_->SelectedTargetMode(),
                               window_->Text(marlevo_ids::kTargetValue));
}

bool CMarlevoOpe::IsNumberText(const std::string& text, bool allow_minus) {
  return ::IsNumberText(text, allow_minus);
}

bool CMarlevoOpe::CollectTargetFolder(std::vector<CFolderDisp>& files,
                                      std::vector<CFolderDisp>& tables,
                                      const ConfigurationQuery& query) {
  if (window_ == nullptr) {
    return false;
  }
  const std::optional<ExtensionList> list = BuildExtensionList();
  if (!list) {
    return false;
  }
  const std::string target = window_->TargetFolder();
  if (target.empty()) {
    return false;
  }
  const bool exists = ports_.file_system.Exists(target);
  const bool sub_folder = window_->IsChecked(marlevo_ids::kSubFolder);
  CollectOptions options;
  options.sub_folder = sub_folder;
  options.chk_size_iges = options_.chk_size_iges;
  // The tables are found in the walk that collects the files.
  const ExtensionList table_search{{CMaterialTables::kTableName, "*.*"}, {}};
  std::vector<CFolderDisp> found_files;
  std::vector<CFolderDisp> found_tables;
  std::vector<CTargetCollector::SearchRequest> searches;
  if (exists) {
    searches.push_back({*list, false, found_files});
  }
  if (sub_folder) {
    searches.push_back({table_search, true, found_tables});
  }
  collector_.CollectTogether(target, options, searches);
  if (exists) {
    files = std::move(found_files);
    if (window_->IsChecked(marlevo_ids::kConfiguration) && !(query && query(files))) {
      return false;
    }
  }
  if (sub_folder) {
    tables = std::move(found_tables);
  }
  return true;
}

bool CMarlevoOpe::CollectTargetFolder(std::vector<CFolderDisp>& files,
                                      std::vector<CFolderDisp>& tables) {
  return CollectTargetFolder(files, tables, [this](std::vector<CFolderDisp>& records) {
    return QueryConfigurations(records);
  });
}

std::vector<std::string> CMarlevoOpe::FilterRequestedFiles(const std::vector<std::string>& paths) {
  std::vector<std::string> kept;
  if (window_ == nullptr) {
    return kept;
  }
  for (const std::string& path : paths) {
    LoadFolderParameters(platform::FolderPart(path));
    const std::optional<ExtensionList> list = BuildExtensionList();
    if (list && RequestedPathMatches(path, *list)) {
      kept.push_back(path);
    }
  }
  return kept;
}
