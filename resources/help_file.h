#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace framework {
class Dialog;
class HtmlHelp;
}  // namespace framework

namespace platform {
class FileSystem;
}

namespace resources {

// The product's help file and the topic each program opens.
inline constexpr const char* kHelpFileName = "Korvane.chm";
inline constexpr std::uint32_t kTessaroHelpContext = 1300;
inline constexpr std::uint32_t kFormivaHelpContext = 15200;

// Where the help file is looked for: first in the language's folder, then in the folder
// shared by all languages.
struct HelpFilePlaces {
  std::string language_file;  // <base>/lang/<language>/Korvane.chm
  std::string fallback_file;  // <base>/help/Korvane.chm

  friend bool operator==(const HelpFilePlaces&, const HelpFilePlaces&) = default;
};

// The two places under a base folder, which may end with a separator or not. The language
// name is the folder name the add-in reports ("japanese").
HelpFilePlaces HelpFileCandidates(std::string_view base_folder, std::string_view language);

// The first of the two places that holds a file; nothing when neither does.
std::optional<std::string> FindHelpFile(platform::FileSystem& file_system,
                                        std::string_view base_folder, std::string_view language);

// The last steps of the Help button: finds the help file and shows the program's topic in it,
// owned by the main window. False, silently, when there is no file or no viewer.
bool ShowHelpFile(platform::FileSystem& file_system, framework::HtmlHelp& help,
                  std::string_view base_folder, std::string_view language, std::uint32_t context_id,
                  const framework::Dialog* owner);

}  // namespace resources
