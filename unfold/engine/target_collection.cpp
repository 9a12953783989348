/*
 * Collects the wanted files of the target folder and, with sub-folders on, the material tables in
 * the same walk. It turns the settings into one or two search requests, lets the collector fill
 * the lists inside the result, and then has the configuration names added if they are asked for.
 */
#include "unfold/engine/target_collection.h"

#include "platform/file_system.h"
#include "unfold/engine/material_tables.h"

std::optional<CTargetCollection> CollectTargetFiles(const CTargetCollectionSettings& settings,
                                                    platform::FileSystem& file_system,
                                                    const ConfigurationExpansion& expand) {
  if (!settings.extensions || settings.folder.empty()) {
    return std::nullopt;
  }
  CTargetCollector collector(file_system);
  CTargetCollection found;
  // The second entry is there to match sub-folders. With sub-folders on, the collector admits no
  // file through it.
  const ExtensionList table_search{{CMaterialTables::kTableName, "*.*"}, {}};
  const bool exists = file_system.Exists(settings.folder);
  // The tables are found in the walk that collects the files.
  std::vector<CTargetCollector::SearchRequest> searches;
  if (exists) {
    // The file search goes first because the collector walks by its first request. The request
    // refers to the vector inside found, so found must stay in place until the walk ends.
    searches.push_back({*settings.extensions, false, found.files.emplace()});
  }
  if (settings.options.sub_folder) {
    searches.push_back({table_search, true, found.tables.emplace()});
  }
  collector.CollectTogether(settings.folder, settings.options, searches);
  if (exists && settings.configurations && !(expand && expand(*found.files))) {
    return std::nullopt;
  }
  return found;
}
