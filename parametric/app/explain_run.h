#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace platform {
class Ambrel;
class FileSystem;
class Profile;
class Registry;
}  // namespace platform

// Formiva's dry run: which of the workbooks a command-line run would hand to the add-in, in
// order, each with the settings file and options that would govern it, and which it would skip
// and why. Reads settings files only: no CAD, no bus, nothing written. Returns the exit code
// (0).
int ExplainFormivaRun(const std::vector<std::string>& files, platform::Profile& profile,
                      platform::FileSystem& file_system, const platform::Ambrel& ambrel,
                      platform::Registry& registry, std::ostream& out);
