/*
 * Finds macro files in a folder and spreads them over groups, one group per timing. FindUserMacros
 * does the listing for both scans, which differ in what they keep: ScanUserMacros merges into the
 * caller's groups, so their order and on/off states survive, while ScanUserMacrosAfresh builds new
 * groups with everything off.
 */
#include "shared/macros/scan_user_macros.h"

#include "platform/collation.h"
#include "platform/file_system.h"
#include "platform/paths.h"

namespace {

bool IsMacroFileName(std::string_view name) {
  const std::size_t point = name.rfind('.');
  if (point == std::string_view::npos) {
    return false;
  }
  // "a.b.SWP" passes; "a." has an empty extension and fails the size test.
  const std::string_view extension = name.substr(point + 1);
  return extension.size() == 3 && (extension[0] == 's' || extension[0] == 'S') &&
         (extension[1] == 'w' || extension[1] == 'W') &&
         (extension[2] == 'p' || extension[2] == 'P');
}

std::vector<CMacroGroup> EmptyGroups(std::span<const MacroTiming> timings) {
  std::vector<CMacroGroup> groups;
  groups.reserve(timings.size());
  for (const MacroTiming& timing : timings) {
    groups.emplace_back(timing.id);
  }
  return groups;
}

}  // namespace

std::string UserMacroFolder(std::string_view product_folder) {
  return platform::JoinPath(product_folder, "UserMacros");
}

std::optional<std::vector<CMacroDisp>> FindUserMacros(platform::FileSystem& file_system,
                                                      const std::string& folder) {
  // An empty folder text would list the working folder, which is never the macro folder.
  if (folder.empty() || !file_system.IsDirectory(folder)) {
    return std::nullopt;
  }
  std::vector<CMacroDisp> macros;
  for (const platform::FileEntry& entry : file_system.FindFiles(folder, "*.*")) {
    if (entry.name == "." || entry.name == ".." || entry.is_directory ||
        !IsMacroFileName(entry.name)) {
      continue;
    }
    // IsMacroFileName has already required a point, so rfind finds one; "a.b.swp" gets the name
    // "a.b".
    std::string name = entry.name.substr(0, entry.name.rfind('.'));
    macros.emplace_back(std::move(name), platform::JoinPath(folder, entry.name), false);
  }
  return macros;
}

bool ScanUserMacros(platform::FileSystem& file_system, const platform::Collator& collator,
                    const std::string& folder, std::span<const MacroTiming> timings,
                    std::vector<CMacroGroup>& groups) {
  // Noted before EmptyGroups fills the list, because the choice between filling and merging below
  // depends on it.
  const bool first_scan = groups.empty();
  if (first_scan) {
    groups = EmptyGroups(timings);
  }
  // After a failed first scan the groups exist without macros, so the next scan takes the merging
  // path and appends what it finds.
  const std::optional<std::vector<CMacroDisp>> found = FindUserMacros(file_system, folder);
  if (!found) {
    return false;
  }
  if (first_scan) {
    for (CMacroGroup& group : groups) {
      group.SetMacros(*found);
    }
    return true;
  }
  for (CMacroGroup& group : groups) {
    for (const CMacroDisp& macro : *found) {
      // The test also sees macros appended earlier in this loop, so two found files with matching
      // names add one entry.
      if (!group.HasMacro(macro.Name(), collator)) {
        group.Append(macro);
      }
    }
  }
  return true;
}

std::optional<std::vector<CMacroGroup>> ScanUserMacrosAfresh(platform::FileSystem& file_system,
                                                             const std::string& folder,
                                                             std::span<const MacroTiming> timings) {
  const std::optional<std::vector<CMacroDisp>> found = FindUserMacros(file_system, folder);
  // A folder that lists well but holds no macro files is no failure: it gives groups with empty
  // lists.
  if (!found) {
    return std::nullopt;
  }
  std::vector<CMacroGroup> groups = EmptyGroups(timings);
  for (CMacroGroup& group : groups) {
    group.SetMacros(*found);
  }
  return groups;
}
