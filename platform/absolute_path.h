#pragma once

#include <string>
#include <string_view>

namespace platform {

// The path made absolute against the process's working folder (".." and "." resolved by text,
// links left alone); an absolute path is only tidied, the empty text stays empty, and a path the
// system cannot resolve comes back as it was. Paths from a command line or a drop go through it
// before they go anywhere, so that the CAD, which has a working folder of its own, gets the
// file meant.
std::string AbsolutePath(std::string_view path);

}  // namespace platform
