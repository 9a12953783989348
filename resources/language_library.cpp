/*
 * Builds the path of a language library from checked names and loads it as a text resource module,
 * with null for every failure.
 */
#include "resources/language_library.h"

#include "platform/paths.h"

namespace resources {

namespace {

bool IsPlainName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") {
    return false;
  }
  // The length 3 is given because the literal holds a NUL, where a plain conversion would stop and
  // leave it out of the set. Both slashes are refused on every platform.
  return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

}  // namespace

std::string LanguageLibraryPath(std::string_view program_folder, std::string_view language_name,
                                std::string_view library_name) {
  if (!IsPlainName(language_name) || !IsPlainName(library_name)) {
    return std::string();
  }
  std::string path = platform::JoinPath(program_folder, "lang");
  path = platform::JoinPath(path, language_name);
  return platform::JoinPath(path, library_name);
}

std::shared_ptr<const framework::TextResourceModule> LoadLanguageLibrary(
    std::string_view program_folder, std::string_view language_name,
    std::string_view library_name) {
  const std::string path = LanguageLibraryPath(program_folder, language_name, library_name);
  // An empty path is how LanguageLibraryPath reports a refused name.
  if (path.empty()) {
    return nullptr;
  }
  std::shared_ptr<const framework::TextResourceModule> library =
      framework::TextResourceModule::FromFile(path);
  if (library == nullptr || library->Empty()) {
    return nullptr;
  }
  return library;
}

}  // namespace resources
