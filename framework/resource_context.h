#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/dialog_template.h"
#include "framework/resource_module.h"

namespace framework {

// Where one program's texts and dialogs come from. It holds the program's
// own module (English or Japanese, picked by the thread locale), the language
// library once one is loaded, and the framework's current module, which every
// string load and dialog lookup goes through. One per program, passed in.
class ResourceContext {
 public:
  // The own module also starts as the current module, as a program's own
  // executable is the framework's resource handle until something switches it.
  explicit ResourceContext(std::shared_ptr<const ResourceModule> own_module);

  ResourceContext(const ResourceContext&) = delete;
  ResourceContext& operator=(const ResourceContext&) = delete;

  // The program's own module. Never null.
  const ResourceModule& OwnModule() const { return *own_module_; }

  // Replaces the own module, for a change of the thread locale. A current
  // module that was the own module follows the change. The old module stays
  // alive, since scopes and dialogs may still point at it.
  void SetOwnModule(std::shared_ptr<const ResourceModule> own_module);

  // Makes the own module the program's resource module again.
  void UseOwnModule();

  // Makes a loaded language library the program's resource module. Earlier
  // libraries are not unloaded. A null library changes nothing.
  void SetLanguageLibrary(std::shared_ptr<const ResourceModule> library);

  bool HasLanguageLibrary() const { return language_library_ != nullptr; }

  // The program's resource module: the language library when one is in use,
  // otherwise the own module.
  const ResourceModule& ProgramModule() const;

  // The framework's current module; null when it was set to none.
  const ResourceModule* Current() const { return current_; }
  void SetCurrent(const ResourceModule* module) { current_ = module; }

  // A string of the current module; nothing when there is no current module
  // or it lacks the id.
  std::optional<std::string> LoadString(int id) const;

  // The same, as the empty text when it is missing.
  std::string LoadStringOrEmpty(int id) const;

  // A dialog template of the current module, or null.
  const DialogTemplate* FindDialog(int id) const;

  // The text a template gives: the plain text, or the current module's string
  // when a string id is set.
  std::string ResolveText(const std::string& text, int string_id) const;
  std::string ControlText(const ControlTemplate& control) const;
  std::string CaptionText(const DialogTemplate& dialog) const;

 private:
  std::shared_ptr<const ResourceModule> own_module_;
  std::shared_ptr<const ResourceModule> language_library_;
  // Every module that ever was own module or library, so raw pointers held by
  // scopes stay valid for the context's life.
  std::vector<std::shared_ptr<const ResourceModule>> kept_modules_;
  const ResourceModule* current_ = nullptr;
};

// Makes a module current for the life of the scope and restores the module
// that was current before (also "none") when it ends.
class CTemporaryResourceOverride {
 public:
  // Switches to the program's resource module (language library or own).
  explicit CTemporaryResourceOverride(ResourceContext& context);

  // Switches to the given module; the caller keeps it alive for the scope.
  CTemporaryResourceOverride(ResourceContext& context, const ResourceModule* module);

  virtual ~CTemporaryResourceOverride();

  CTemporaryResourceOverride(const CTemporaryResourceOverride&) = delete;
  CTemporaryResourceOverride& operator=(const CTemporaryResourceOverride&) = delete;

 private:
  ResourceContext& context_;
  const ResourceModule* previous_;
};

}  // namespace framework
