/*
 * Resolves path text through std::filesystem, with the error_code form of absolute so that a
 * failed lookup reaches the fallback instead of throwing.
 */
#include "platform/absolute_path.h"

#include <filesystem>
#include <system_error>

#include "platform/path_text.h"

namespace platform {

std::string AbsolutePath(std::string_view path) {
  if (path.empty()) {
    return std::string();
  }
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(PathFromText(path), error);
  return error ? std::string(path) : TextFromPath(absolute.lexically_normal());
}

}  // namespace platform
