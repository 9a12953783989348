#pragma once

#include <string>
#include <string_view>

namespace test_support {

// A path written in a test with '/' between its parts, with this platform's separator, so that
// one table of cases holds on POSIX and on Windows.
std::string NativePath(std::string_view path);

// An absolute path on this platform: the root of the working folder ("/" on POSIX, the drive's
// root on Windows) followed by a relative path written with '/'.
std::string RootedPath(std::string_view relative);

}  // namespace test_support
