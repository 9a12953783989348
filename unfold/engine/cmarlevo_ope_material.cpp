/*
 * Feeds the window's target folder and sub-folder choice into the material-table searches and
 * keeps the path found in material_table_path_, which later batch runs pass on. Until
 * StartCadParts has filled material_tables_, the calls return empty results.
 */
#include "unfold/engine/cmarlevo_ope.h"
#include "unfold/engine/marlevo_control_ids.h"
#include "unfold/engine/marlevo_window_port.h"

namespace {

// A missing window gives an empty folder instead of stopping the search, which then has only the
// passed tables to go by.
std::string TargetFolderOf(const CMarlevoWindowPort* window) {
  return window == nullptr ? std::string() : window->TargetFolder();
}

bool SubFolderChecked(const CMarlevoWindowPort* window) {
  return window != nullptr && window->IsChecked(marlevo_ids::kSubFolder);
}

}  // namespace

std::optional<std::string> CMarlevoOpe::FindMaterialTable(const std::vector<CFolderDisp>& tables) {
  if (!material_tables_) {
    return std::nullopt;
  }
  std::optional<std::string> path = material_tables_->FindMaterialTable(
      TargetFolderOf(window_), SubFolderChecked(window_), tables);
  // Only a hit replaces the remembered path; after a search without result, the next run still
  // gets the earlier one.
  if (path) {
    material_table_path_ = *path;
  }
  return path;
}

std::string CMarlevoOpe::FindFolderMaterialTable(const std::string& folder) {
  if (!material_tables_) {
    return {};
  }
  return material_tables_->FindFolderMaterialTable(folder, ProductBaseFolder());
}

CMaterialTables::MergeResult CMarlevoOpe::MergeMaterialTables(
    const std::vector<CFolderDisp>& tables) {
  if (!material_tables_) {
    return {};
  }
  return material_tables_->MergeMaterialTables(tables);
}

void CMarlevoOpe::OpenMaterialTables(const std::vector<CFolderDisp>& tables) {
  if (!material_tables_) {
    return;
  }
  const std::optional<std::string> path = material_tables_->OpenMaterialTables(
      TargetFolderOf(window_), SubFolderChecked(window_), tables);
  if (path) {
    material_table_path_ = *path;
  }
}
