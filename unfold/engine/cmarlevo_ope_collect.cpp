#include "platform/file_system.h"
#include "platform/paths.h"
#include "unfold/engine/cmarlevo_ope.h"
#include "unfold/engine/marlevo_control_ids.h"
#include "unfold/engine/marlevo_window_port.h"
#include "unfold/engine/number_text.h"
#include "unfold/engine/target_filter.h"

namespace {

std::string FirstHistoryEntry(const CMarlevoWindowPort& window) {
  const std::vector<std::string> history = window.FolderHistory();
  return history.empty() ? std::string() : history.front();
}

}  // namespace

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
  const std::string target = FirstHistoryEntry(*window_);
  if (target.empty()) {
    return false;
  }
  if (ports_.file_system.Exists(target)) {
    files.clear();
    CollectFiles(target, *list, files, false);
    if (window_->IsChecked(marlevo_ids::kConfiguration) && !(query && query(files))) {
      return false;
    }
  }
  if (window_->IsChecked(marlevo_ids::kSubFolder)) {
    tables.clear();
    const ExtensionList table_search{{CMaterialTables::kTableName, "*.*"}, {}};
    CollectFiles(target, table_search, tables, true);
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
