#include "platform/absolute_path.h"

#include <filesystem>
#include <system_error>

namespace platform {

std::string AbsolutePath(std::string_view path) {
  if (path.empty()) {
    return std::string();
  }
  std::error_code error;
  const std::filesystem::path absolute =
      std::filesystem::absolute(std::filesystem::path(path), error);
  return error ? std::string(path) : absolute.lexically_normal().string();
}

}  // namespace platform
