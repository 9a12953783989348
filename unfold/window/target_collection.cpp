/*
 * Splits a collection into reading the settings from the window and walking the folder by those
 * settings. The second step does not touch the window itself; what it needs beyond the file system
 * comes in through the expand function.
 */
#include "unfold/window/target_collection.h"

#include "platform/file_system.h"
#include "unfold/engine/marlevo_control_ids.h"
#include "unfold/engine/material_tables.h"
#include "unfold/window/cmarlevo_dlg.h"

CTargetCollectionSettings ReadTargetCollectionSettings(CMarlevoDlg& window) {
  CTargetCollectionSettings settings;
  settings.folder = window.TargetFolder();
  CMarlevoOpe& engine = window.Engine();
  settings.extensions = engine.BuildExtensionList();
  settings.options.sub_folder = window.IsChecked(marlevo_ids::kSubFolder);
  settings.options.chk_size_iges = engine.Options().chk_size_iges;
  settings.configurations = window.IsChecked(marlevo_ids::kConfiguration);
  settings.check_writable = !engine.Options().no_chk_read_only_folder;
  return settings;
}

std::optional<CTargetCollection> CollectTargetFiles(const CTargetCollectionSettings& settings,
                                                    platform::FileSystem& file_system,
                                                    const ConfigurationExpansion& expand) {
  if (!settings.extensions || settings.folder.empty()) {
    return std::nullopt;
  }
  CTargetCollector collector(file_system);
  CTargetCollection found;
  const ExtensionList table_search{{CMaterialTables::kTableName, "*.*"}, {}};
  // For a missing folder found.files stays unset, which is different from an empty list:
  // CTargetList::SwapIn then keeps its old records.
  const bool exists = file_system.Exists(settings.folder);
  // The tables are found in the walk that collects the files.
  std::vector<CTargetCollector::SearchRequest> searches;
  if (exists) {
    searches.push_back({*settings.extensions, false, found.files.emplace()});
  }
  if (settings.options.sub_folder) {
    searches.push_back({table_search, true, found.tables.emplace()});
  }
  collector.CollectTogether(settings.folder, settings.options, searches);
  // Expansion needs the finished file list, so it follows the walk. A missing or failing expand
  // function discards the whole collection, including the tables.
  if (exists && settings.configurations && !(expand && expand(*found.files))) {
    return std::nullopt;
  }
  return found;
}
