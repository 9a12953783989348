#include "unfold/window/target_collection.h"

#include "platform/file_system.h"
#include "unfold/engine/marlevo_control_ids.h"
#include "unfold/engine/material_tables.h"
#include "unfold/window/cmarlevo_dlg.h"

CTargetCollectionSettings ReadTargetCollectionSettings(CMarlevoDlg& window) {
  CTargetCollectionSettings settings;
  const std::vector<std::string> history = window.FolderHistory();
  settings.folder = history.empty() ? std::string() : history.front();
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
  if (file_system.Exists(settings.folder)) {
    std::vector<CFolderDisp>& files = found.files.emplace();
    collector.CollectFiles(settings.folder, *settings.extensions, settings.options, files, false);
    if (settings.configurations && !(expand && expand(files))) {
      return std::nullopt;
    }
  }
  if (settings.options.sub_folder) {
    const ExtensionList table_search{{CMaterialTables::kTableName, "*.*"}, {}};
    collector.CollectFiles(settings.folder, table_search, settings.options, found.tables.emplace(),
                           true);
  }
  return found;
}
