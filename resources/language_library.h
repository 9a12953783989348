#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "framework/text_resource_module.h"

namespace resources {

// File names of the language libraries under lang/<language name>/. On POSIX
// they are resource text files (resources/FORMAT.md) and no code is loaded.
inline constexpr std::string_view kTessaroLibrary = "MarlevoRC";
inline constexpr std::string_view kFormivaLibrary = "FormivaRC";

// <program folder>/lang/<language name>/<library>, with one separator after
// the folder whether or not it already ends with one. Empty when the language
// name or the library name is not a plain name (empty, "." or "..", or
// holding a separator), so that a name from outside cannot lead elsewhere.
std::string LanguageLibraryPath(std::string_view program_folder, std::string_view language_name,
                                std::string_view library_name);

// The language library, or null when it is missing, unreadable, or holds no
// string and no dialog (a file that is no resource file would otherwise blank
// every text). Lines it cannot read are in the module's warnings.
std::shared_ptr<const framework::TextResourceModule> LoadLanguageLibrary(
    std::string_view program_folder, std::string_view language_name, std::string_view library_name);

}  // namespace resources
