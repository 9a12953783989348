#pragma once

#include <map>
#include <string>

namespace cadsim {

// What the add-in remembers between runs of the CAD, per service: the last
// target folder and the folder history by index.
struct ServiceMemory {
  std::string target_folder;
  std::map<int, std::string> folder_history;

  friend bool operator==(const ServiceMemory&, const ServiceMemory&) = default;
};

struct AddInMemory {
  ServiceMemory unfold;
  ServiceMemory parametric;

  friend bool operator==(const AddInMemory&, const AddInMemory&) = default;
};

// The state file "cadsim_addin_state.txt" in the product settings folder:
// lines "<Service>.TargetFolder=<text>" and "<Service>.History.<i>=<text>",
// with "\\", "\n" and "\r" escaped. An empty path keeps the memory in the
// process only.
class AddInStateFile {
 public:
  static constexpr const char* kFileName = "cadsim_addin_state.txt";

  explicit AddInStateFile(std::string settings_folder);

  // Missing or damaged lines are skipped; a missing file gives empty memory.
  AddInMemory Load() const;
  // Writes a temporary file and renames it over the old one, so that a
  // stand-in killed while saving, or a disk that fails, leaves the previous
  // state; false when it could not be written.
  bool Save(const AddInMemory& memory) const;

  const std::string& Path() const { return path_; }

 private:
  std::string folder_;
  std::string path_;
};

}  // namespace cadsim
