#pragma once

#include <optional>
#include <string>

namespace platform {

// The program file that a bare name (no folder) names: looked for in the running program's
// folder, the system folder, the Windows folder and the absolute folders of the search path, in
// that order, with ".exe" added first when the name has no extension. The system's own lookup
// would also try the working folder, where a file from outside could pass for the program, so
// that folder is never searched. Nothing for a name with a folder or when no file is found.
std::optional<std::string> SearchProgram(const std::string& name);

}  // namespace platform
