#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shared/macros/cmacro_group.h"
#include "shared/macros/macro_timings.h"

namespace platform {
class Collator;
class FileSystem;
}  // namespace platform

// The folder of the user macros under a product folder.
std::string UserMacroFolder(std::string_view product_folder);

// The macros of a folder in listing order, all off: files whose text after the last "." is
// "swp" in any case; folders and other files are skipped. Nothing when the folder cannot be
// listed.
std::optional<std::vector<CMacroDisp>> FindUserMacros(platform::FileSystem& file_system,
                                                      const std::string& folder);

// The unfold program's rescan: creates one group per timing when there are none yet, then
// appends every macro found to each group that lacks one of its name. Macros whose files are
// gone stay. False when the folder cannot be listed (the groups then exist, unchanged).
bool ScanUserMacros(platform::FileSystem& file_system, const platform::Collator& collator,
                    const std::string& folder, std::span<const MacroTiming> timings,
                    std::vector<CMacroGroup>& groups);

// The parametric program's scan: new groups, one per timing, each holding every macro found.
// Nothing when the folder cannot be listed.
std::optional<std::vector<CMacroGroup>> ScanUserMacrosAfresh(platform::FileSystem& file_system,
                                                             const std::string& folder,
                                                             std::span<const MacroTiming> timings);
