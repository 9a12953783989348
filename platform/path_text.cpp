/*
 * Carries the bytes through char8_t strings, which std::filesystem::path takes as UTF-8, so no
 * code page is involved.
 */
#include "platform/path_text.h"

namespace platform {

std::filesystem::path PathFromText(std::string_view utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string TextFromPath(const std::filesystem::path& path) {
  const std::u8string utf8 = path.u8string();
  return std::string(utf8.begin(), utf8.end());
}

}  // namespace platform
