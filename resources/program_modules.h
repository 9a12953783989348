#pragma once

#include <memory>

#include "framework/text_resource_module.h"

namespace resources {

inline constexpr int kEnglish = 1033;
inline constexpr int kJapanese = 1041;

// The language of its own tables that a program shows for a thread locale:
// Japanese for 1041, English for every other locale.
int OwnModuleLanguage(int locale_id);

// Tessaro's own module (strings and dialogs) for a thread locale.
std::shared_ptr<const framework::TextResourceModule> TessaroModule(int locale_id);

// Formiva's own module for a thread locale.
std::shared_ptr<const framework::TextResourceModule> FormivaModule(int locale_id);

}  // namespace resources
