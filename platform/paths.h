#pragma once

#include <string>
#include <string_view>

namespace platform {

// The separator of this platform's paths ('/' on POSIX, '\' on Windows).
// The ending of this platform's program files ("" on POSIX, ".exe" on Windows).
#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
inline constexpr std::string_view kProgramSuffix = ".exe";
#else
inline constexpr char kPathSeparator = '/';
inline constexpr std::string_view kProgramSuffix = "";
#endif

// Joins folder and name, adding a separator only when the folder does not
// already end with one. An empty folder gives the name alone.
std::string JoinPath(std::string_view folder, std::string_view name);

// Joins without adding a separator, for the places that glue texts as they are.
std::string ConcatPath(std::string_view folder, std::string_view name);

// The text before the last separator; empty when there is none.
std::string FolderPart(std::string_view path);

// The text after the last separator; the whole path when there is none.
std::string FileNamePart(std::string_view path);

// The text after the last "." of the file name; empty when it has no ".".
std::string ExtensionPart(std::string_view path);

// The file name without its extension and the "." before it.
std::string BaseNamePart(std::string_view path);

// Whether the path ends with the separator.
bool EndsWithSeparator(std::string_view path);

// Drops one trailing separator, if any.
std::string WithoutTrailingSeparator(std::string_view path);

}  // namespace platform
