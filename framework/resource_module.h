#pragma once

#include <optional>
#include <string>

#include "framework/dialog_template.h"

namespace framework {

// A source of string tables and dialog templates: the program's own
// resources, or a language library loaded from the program folder.
class ResourceModule {
 public:
  virtual ~ResourceModule() = default;

  // The string of that id; nothing when the module has no such string.
  virtual std::optional<std::string> LoadString(int id) const = 0;

  // The dialog template of that id; null when the module has none.
  virtual const DialogTemplate* FindDialog(int id) const = 0;

  // A name for messages and tests ("Tessaro 1033", a library's path, ...).
  virtual std::string Name() const = 0;
};

}  // namespace framework
