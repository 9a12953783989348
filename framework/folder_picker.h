#pragma once

#include <optional>
#include <string>

namespace framework {

class Dialog;

// The platform's modal folder picker.
class FolderPicker {
 public:
  virtual ~FolderPicker() = default;
  // The chosen path; nothing when the user cancelled. folders_only offers only folders of
  // the file system.
  virtual std::optional<std::string> Pick(const std::string& title, bool folders_only,
                                          const Dialog* owner) = 0;
};

}  // namespace framework
