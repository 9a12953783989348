/*
 * Rewrites the '/' in test paths to the platform's separator and can place such a path under the
 * root of the current working folder.
 */
#include "tests/support/native_path.h"

#include <filesystem>

#include "platform/paths.h"

namespace test_support {

std::string NativePath(std::string_view path) {
  std::string native(path);
  for (char& c : native) {
    if (c == '/')
      c = platform::kPathSeparator;
  }
  return native;
}

std::string RootedPath(std::string_view relative) {
  const std::string root = std::filesystem::current_path().root_path().string();
  return platform::JoinPath(root, NativePath(relative));
}

}  // namespace test_support
