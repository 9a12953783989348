/*
 * Joins and splits paths as plain text, without asking the file system. Extension and base name
 * are both cut from FileNamePart's result, so a dot before the last separator is ignored.
 */
#include "platform/paths.h"

namespace platform {

std::string JoinPath(std::string_view folder, std::string_view name) {
  std::string joined(folder);
  // Without the empty check, "a" in no folder would become "/a" on POSIX, a path from the root.
  if (!joined.empty() && !EndsWithSeparator(joined))
    joined += kPathSeparator;
  joined += name;
  return joined;
}

std::string ConcatPath(std::string_view folder, std::string_view name) {
  std::string joined(folder);
  joined += name;
  return joined;
}

std::string FolderPart(std::string_view path) {
  const auto pos = path.rfind(kPathSeparator);
  if (pos == std::string_view::npos)
    return {};
  // "/a" on POSIX also gives an empty text here, the same as no separator.
  return std::string(path.substr(0, pos));
}

std::string FileNamePart(std::string_view path) {
  const auto pos = path.rfind(kPathSeparator);
  if (pos == std::string_view::npos)
    return std::string(path);
  return std::string(path.substr(pos + 1));
}

std::string ExtensionPart(std::string_view path) {
  const std::string name = FileNamePart(path);
  const auto pos = name.rfind('.');
  if (pos == std::string::npos)
    return {};
  return name.substr(pos + 1);
}

std::string BaseNamePart(std::string_view path) {
  const std::string name = FileNamePart(path);
  const auto pos = name.rfind('.');
  if (pos == std::string::npos)
    return name;
  // The last dot counts: "a.tar.gz" gives "a.tar", and ".profile" gives an empty text.
  return name.substr(0, pos);
}

bool EndsWithSeparator(std::string_view path) {
  return !path.empty() && path.back() == kPathSeparator;
}

std::string WithoutTrailingSeparator(std::string_view path) {
  if (EndsWithSeparator(path))
    path.remove_suffix(1);
  return std::string(path);
}

}  // namespace platform
