#pragma once

#include <string>
#include <string_view>

namespace platform {

// UTF-8 texts of the project as the wide (UTF-16) texts of the Win32 calls, and back.
std::wstring WideText(std::string_view text);
std::string NarrowText(std::wstring_view text);

}  // namespace platform
