#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "unfold/engine/cfolder_disp.h"
#include "unfold/engine/extension_list.h"
#include "unfold/engine/target_collector.h"

namespace platform {
class FileSystem;
}

// What a collection of the target folder needs of the window, read in one step on the
// window's thread (CMarlevoOpe::TargetCollectionSettings) so that a worker can collect
// without touching the controls.
struct CTargetCollectionSettings {
  // The first entry of the folder history.
  std::string folder;
  // Nothing when "User Specifcation" is checked with an empty text.
  std::optional<ExtensionList> extensions;
  CollectOptions options;
  // "Open each Configuration".
  bool configurations = false;
  // Unless NoChkReadOnlyFolder is set.
  bool check_writable = true;
};

// What one collection found. Each list is present only when the collection replaced it: a
// missing target folder leaves the files as they were, and tables are looked for only with
// "Search subfolders".
struct CTargetCollection {
  std::optional<std::vector<CFolderDisp>> files;
  std::optional<std::vector<CFolderDisp>> tables;
};

// Asks for the configuration names of the records; false when they could not be had.
using ConfigurationExpansion = std::function<bool(std::vector<CFolderDisp>&)>;

// Collects the target folder by the settings: the admitted files (with their configuration
// names when asked for) and every "Material.txt" below the folder with "Search subfolders".
// Nothing for an empty folder text, missing extensions or a failed expansion. Safe on any
// thread: it uses only the file system and the expansion it is given.
std::optional<CTargetCollection> CollectTargetFiles(const CTargetCollectionSettings& settings,
                                                    platform::FileSystem& file_system,
                                                    const ConfigurationExpansion& expand);
