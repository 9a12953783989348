#include "unfold/engine/target_collector.h"

#include <set>

#include "platform/file_system.h"
#include "platform/paths.h"
#include "platform/utf16.h"
#include "platform/wildcard.h"
#include "unfold/engine/number_text.h"

namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return platform::FoldCase(a) == platform::FoldCase(b);
}

bool IsIgesEntry(std::string_view entry) {
  return EqualsIgnoringCase(entry, "igs") || EqualsIgnoringCase(entry, "iges");
}

bool IsSubFolderEntry(std::string_view entry) {
  return entry == "*" || entry == "*.*";
}

// The rule of a versioned entry with a point after its first character ("prt.*"): the text
// before the version must end in the entry's base, and the version must be a number.
bool AdmitsVersioned(std::string_view entry, std::string_view file_name) {
  if (entry.find('.', 1) == std::string_view::npos) {
    return true;
  }
  const std::string_view base = entry.substr(0, entry.rfind('.'));
  const std::size_t name_point = file_name.rfind('.');
  std::string_view stem = file_name;
  std::string_view version;
  if (name_point != std::string_view::npos) {
    stem = file_name.substr(0, name_point);
    version = file_name.substr(name_point + 1);
  }
  const std::size_t stem_point = stem.rfind('.');
  if (stem_point != std::string_view::npos && stem_point > 0 &&
      !EqualsIgnoringCase(stem.substr(stem_point + 1), base)) {
    return false;
  }
  return IsNumberText(version, false);
}

}  // namespace

struct CTargetCollector::Search {
  const ExtensionList& list;
  const CollectOptions& options;
  std::vector<CFolderDisp>& records;
  std::vector<platform::WildcardPattern> patterns;
  // Folders already searched: a sub-folder that several patterns match is searched once.
  std::set<std::string> searched;
};

bool CTargetCollector::Admits(const ExtensionList& list, std::size_t entry_index,
                              std::string_view file_name, std::uint64_t size,
                              const CollectOptions& options) {
  const std::string_view entry = list.entries[entry_index];
  if (options.sub_folder && IsSubFolderEntry(entry)) {
    return false;
  }
  if (file_name.substr(0, 2) == "~$") {
    return false;
  }
  if (!list.versioned.empty()) {
    if (!list.IsVersioned(entry_index)) {
      const std::size_t point = file_name.rfind('.');
      const std::string_view extension =
          point == std::string_view::npos ? std::string_view() : file_name.substr(point + 1);
      if (point == std::string_view::npos || !EqualsIgnoringCase(extension, entry)) {
        return false;
      }
    } else if (!AdmitsVersioned(entry, file_name)) {
      return false;
    }
  }
  if (options.chk_size_iges && size == 0 && IsIgesEntry(entry)) {
    return false;
  }
  return true;
}

void CTargetCollector::CollectFiles(const std::string& folder, const ExtensionList& list,
                                    const CollectOptions& options,
                                    std::vector<CFolderDisp>& records, bool name_mode) {
  Search search{list, options, records, {}, {}};
  search.patterns.reserve(list.entries.size());
  for (const std::string& entry : list.entries) {
    search.patterns.emplace_back(name_mode ? entry : "*." + entry);
  }
  CollectFolder(search, folder);
}

void CTargetCollector::CollectFolder(Search& search, const std::string& folder) {
  search.searched.insert(folder);
  const std::vector<platform::FileEntry> listing = file_system_.FindFiles(folder, "*");
  for (std::size_t i = 0; i < search.patterns.size(); ++i) {
    const platform::WildcardPattern& pattern = search.patterns[i];
    for (const platform::FileEntry& found : listing) {
      if (found.name == "." || found.name == ".." || !pattern.Matches(found.name)) {
        continue;
      }
      if (found.is_directory) {
        std::string sub_folder = platform::JoinPath(folder, found.name);
        if (!search.searched.contains(sub_folder)) {
          CollectFolder(search, sub_folder);
        }
        continue;
      }
      if (!Admits(search.list, i, found.name, found.size, search.options)) {
        continue;
      }
      CFolderDisp record;
      record.file_name = found.name;
      record.folder = folder;
      if (const auto local = file_system_.FileTimeToLocalTime(found.last_write)) {
        record.date_text = FolderDispDateText(*local);
      }
      search.records.push_back(std::move(record));
    }
  }
}
