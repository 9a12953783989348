#pragma once

#include <optional>
#include <string>
#include <vector>

#include "unfold/engine/cfolder_disp.h"
#include "unfold/engine/text_editor.h"

class CMarlevoProgramPort;

namespace framework {
class ResourceContext;
}

namespace platform {
class Clock;
class FileSystem;
class Processes;
}  // namespace platform

// What the material-table rules use from outside.
struct MaterialTablePorts {
  platform::FileSystem& file_system;
  platform::Clock& clock;
  platform::Processes& processes;
  CMarlevoProgramPort& program;
  // The header keyword is string 130 of the program's active table.
  framework::ResourceContext& resources;
  // The editor that "Mat. Table" starts.
  TextEditorCommand editor;
  // The folder of the running program: the fallback table and the merged one live there.
  std::string program_folder;
};

// Finding, merging and opening the "Material.txt" tables that the add-in reads. Tessaro never
// reads their entries; it only checks while merging that the tables share one layout.
class CMaterialTables {
 public:
  static constexpr const char* kTableName = "Material.txt";
  static constexpr const char* kMergedTableName = "Material2.txt";

  explicit CMaterialTables(MaterialTablePorts ports) : ports_(std::move(ports)) {}

  // The table of a run over the target folder: with sub-folders searched and tables found
  // below it, their merge; otherwise the target folder's table, else the program folder's.
  // Nothing when there is none (message 118), when the target folder is not a folder within
  // about 10 s (message 115) or when the merge failed (it has reported).
  std::optional<std::string> FindMaterialTable(const std::string& target_folder, bool sub_folder,
                                               const std::vector<CFolderDisp>& tables);

  // The table of one folder in a per-folder run: its own, else the product base folder's,
  // else "" (the run goes on without one).
  std::string FindFolderMaterialTable(const std::string& folder,
                                      const std::string& product_base_folder);

  struct MergeResult {
    bool ok = false;
    // "Material2.txt" in the program folder, once it was created.
    std::string path;
  };
  // Writes every table, byte for byte and one after another, into "Material2.txt" in the
  // program folder. Tables that cannot be read are left out. When the first table's first line
  // holds the header keyword, every later one must start with that same line; otherwise no
  // later one may hold the keyword there. A mismatch shows message 131 and fails.
  MergeResult MergeMaterialTables(const std::vector<CFolderDisp>& tables);

  // "Mat. Table": opens every table found below the target folder (with sub-folders searched),
  // else the target folder's or the program folder's table, creating an empty one in the
  // program folder when neither exists (message 128 when that fails). Gives the table that
  // became the run's table in the second case; nothing otherwise.
  std::optional<std::string> OpenMaterialTables(const std::string& target_folder, bool sub_folder,
                                                const std::vector<CFolderDisp>& tables);

 private:
  // The table in the folder when it exists; nothing for an empty folder text.
  std::optional<std::string> ExistingTableIn(const std::string& folder);
  std::string HeaderKeyword();

  MaterialTablePorts ports_;
};
