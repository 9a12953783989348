#pragma once

#include <string>

namespace platform {

// The folder of the running program file, as the system tells it.
std::string Win32ProgramFolder();

}  // namespace platform
