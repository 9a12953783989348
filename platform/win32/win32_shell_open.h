#pragma once

#include <string_view>

namespace platform {

// Whether the desktop may be asked to open this text with its viewer: a path or a file, http
// or https address whose file is no program. The system's opening would run a program, a
// script or a shortcut instead of showing it, so those are refused, as is any other scheme and
// a text with a NUL.
bool MayOpenWithViewer(std::string_view target);

}  // namespace platform
