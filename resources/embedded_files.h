#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace resources {

// The bytes of a resource file embedded at build time, by its path under
// resources/ ("tessaro/strings_1033.txt", "images/sort_up.xpm"); nothing
// when no such file was embedded. The bytes live as long as the program.
std::optional<std::string_view> EmbeddedFile(std::string_view name);

// The paths of all embedded files.
std::vector<std::string_view> EmbeddedFileNames();

}  // namespace resources
