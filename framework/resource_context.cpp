/*
 * Decides which resource module answers a lookup. Two choices are kept apart: the program's
 * module, which is the language library if one is set and the own module otherwise, and the
 * current module, which string loads and dialog lookups read. Setting or dropping a library leaves
 * the current module alone; an override scope makes the program's module current and puts the
 * former one back when it ends.
 */
#include "framework/resource_context.h"

#include <utility>

namespace framework {

ResourceContext::ResourceContext(std::shared_ptr<const ResourceModule> own_module)
    : own_module_(std::move(own_module)) {
  if (own_module_ == nullptr) {
    // A program always has its own resources; an empty stand-in keeps every
    // lookup defined if a caller passes none.
    class NoResources : public ResourceModule {
     public:
      std::optional<std::string> LoadString(int) const override { return std::nullopt; }
      const DialogTemplate* FindDialog(int) const override { return nullptr; }
      std::string Name() const override { return "no resources"; }
    };
    own_module_ = std::make_shared<NoResources>();
  }
  kept_modules_.push_back(own_module_);
  current_ = own_module_.get();
}

void ResourceContext::SetOwnModule(std::shared_ptr<const ResourceModule> own_module) {
  if (own_module == nullptr) {
    return;
  }
  // Must run before the move below, which changes own_module_ and empties the argument. If a scope
  // has made some other module current, that one stays current.
  if (current_ == own_module_.get()) {
    current_ = own_module.get();
  }
  own_module_ = std::move(own_module);
  kept_modules_.push_back(own_module_);
}

// The dropped library stays in kept_modules_, so a current_ that still points at it remains valid.
void ResourceContext::UseOwnModule() {
  language_library_ = nullptr;
}

void ResourceContext::SetLanguageLibrary(std::shared_ptr<const ResourceModule> library) {
  if (library == nullptr) {
    return;
  }
  language_library_ = std::move(library);
  kept_modules_.push_back(language_library_);
}

const ResourceModule& ResourceContext::ProgramModule() const {
  return language_library_ != nullptr ? *language_library_ : *own_module_;
}

std::optional<std::string> ResourceContext::LoadString(int id) const {
  if (current_ == nullptr) {
    return std::nullopt;
  }
  return current_->LoadString(id);
}

std::string ResourceContext::LoadStringOrEmpty(int id) const {
  return LoadString(id).value_or(std::string());
}

const DialogTemplate* ResourceContext::FindDialog(int id) const {
  return current_ == nullptr ? nullptr : current_->FindDialog(id);
}

// A set id wins over the plain text even when its string is missing: with text "OK" and an id the
// current module lacks, the result is empty, not "OK".
std::string ResourceContext::ResolveText(const std::string& text, int string_id) const {
  return string_id != 0 ? LoadStringOrEmpty(string_id) : text;
}

std::string ResourceContext::ControlText(const ControlTemplate& control) const {
  return ResolveText(control.text, control.text_string_id);
}

std::string ResourceContext::CaptionText(const DialogTemplate& dialog) const {
  return ResolveText(dialog.caption, dialog.caption_string_id);
}

CTemporaryResourceOverride::CTemporaryResourceOverride(ResourceContext& context)
    : CTemporaryResourceOverride(context, &context.ProgramModule()) {}

// previous_ is read in the initializer list, before the body switches modules. Nested scopes
// therefore unwind correctly only in reverse order of their creation, as local objects do.
CTemporaryResourceOverride::CTemporaryResourceOverride(ResourceContext& context,
                                                       const ResourceModule* module)
    : context_(context), previous_(context.Current()) {
  context_.SetCurrent(module);
}

CTemporaryResourceOverride::~CTemporaryResourceOverride() {
  context_.SetCurrent(previous_);
}

}  // namespace framework
