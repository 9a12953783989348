#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// The project's paths are UTF-8 texts; the standard library's paths take a plain text in the
// system's 8-bit code page on Windows. These conversions keep every character everywhere.
std::filesystem::path PathFromText(std::string_view utf8);
std::string TextFromPath(const std::filesystem::path& path);

}  // namespace platform
