#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CMarlevoWindowPort;

// The file-type choices of the job settings that decide what is collected.
struct FileTypeSwitches {
  bool iges = false;
  bool step = false;
  bool acis = false;
  bool parasolid = false;
  bool solid_works_part = false;
  bool solid_works_assem = false;
  bool user_define = false;
  std::string user_define_ext;
  bool sub_folder = false;
};

// The switches as the main window's controls hold them.
FileTypeSwitches ReadFileTypeSwitches(const CMarlevoWindowPort& window);

// Search entries with one flag each. A plain entry names an extension without the point
// ("igs"); a versioned one (flag on) may hold a point and names files that carry a numeric
// version after their extension ("prt.*"). An empty flag list admits every file a pattern
// matches; the material-table search uses that, with whole file names as entries.
struct ExtensionList {
  std::vector<std::string> entries;
  std::vector<bool> versioned;

  // The flag of entry i; false past the end of the flags.
  bool IsVersioned(std::size_t i) const { return i < versioned.size() && versioned[i]; }
  friend bool operator==(const ExtensionList&, const ExtensionList&) = default;
};

// The entry that only serves to reach sub-folders.
inline constexpr std::string_view kSubFolderEntry = "*";

// The entries of the enabled file types, in their fixed order, then the user's extensions,
// then "*" for sub-folders. Nothing when the user's extensions are on but empty, so that no
// collection is made.
std::optional<ExtensionList> BuildExtensionList(const FileTypeSwitches& switches);

// Whether a requested file's extension is one the list names: a versioned entry ending in its
// only "*" ("prt.*") compares the extension before the version, and no version test is made.
bool RequestedPathMatches(std::string_view path, const ExtensionList& list);
