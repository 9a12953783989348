/*
 * Finds the help file on disk and hands it to the viewer. ShowHelpFile relies on FindHelpFile,
 * which builds both candidate paths with HelpFileCandidates and tests them in order. The file
 * system and the viewer are passed in by the caller, and nothing is remembered, so each call looks
 * at the disk afresh.
 */
#include "resources/help_file.h"

#include "framework/html_help.h"
#include "platform/file_system.h"
#include "platform/paths.h"

namespace resources {
namespace {

// The base folder followed by one separator, which is added only when it has none yet. An
// empty base therefore names the root, as the help paths always did.
std::string BaseWithSeparator(std::string_view base_folder) {
  std::string text(base_folder);
  if (!platform::EndsWithSeparator(text)) {
    text.push_back(platform::kPathSeparator);
  }
  return text;
}

bool IsFile(platform::FileSystem& file_system, const std::string& path) {
  // A folder that happens to bear the help file's name does not count as found.
  return file_system.Exists(path) && !file_system.IsDirectory(path);
}

}  // namespace

HelpFilePlaces HelpFileCandidates(std::string_view base_folder, std::string_view language) {
  const std::string base = BaseWithSeparator(base_folder);
  const char separator = platform::kPathSeparator;
  HelpFilePlaces places;
  // With '/' as separator, base "/opt/app" and language "japanese" give
  // "/opt/app/lang/japanese/Korvane.chm".
  places.language_file =
      base + "lang" + separator + std::string(language) + separator + kHelpFileName;
  places.fallback_file = base + "help" + separator + kHelpFileName;
  return places;
}

std::optional<std::string> FindHelpFile(platform::FileSystem& file_system,
                                        std::string_view base_folder, std::string_view language) {
  const HelpFilePlaces places = HelpFileCandidates(base_folder, language);
  // The language's own file wins even when the shared one exists too.
  if (IsFile(file_system, places.language_file)) {
    return places.language_file;
  }
  if (IsFile(file_system, places.fallback_file)) {
    return places.fallback_file;
  }
  return std::nullopt;
}

bool ShowHelpFile(platform::FileSystem& file_system, framework::HtmlHelp& help,
                  std::string_view base_folder, std::string_view language, std::uint32_t context_id,
                  const framework::Dialog* owner) {
  const std::optional<std::string> path = FindHelpFile(file_system, base_folder, language);
  // Without a file the viewer is never called; otherwise its answer is the result.
  if (!path) {
    return false;
  }
  return help.ShowTopic(*path, context_id, owner);
}

}  // namespace resources
