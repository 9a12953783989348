#include "unfold/engine/target_collector.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>

#include "platform/file_system.h"
#include "platform/paths.h"
#include "platform/utf16.h"
#include "platform/wildcard.h"
#include "unfold/engine/number_text.h"

namespace {

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  // Two ASCII texts fold by their letters alone; other characters can fold into ASCII ones.
  if (IsAscii(a) && IsAscii(b)) {
    // The sizes are compared first because std::equal reads as many characters of b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
             const auto lower = [](char c) {
               return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
             };
             return lower(x) == lower(y);
           });
  }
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
  // The search starts at index 1, so an entry such as "prt", or one whose only point is its first
  // character, passes without a version check.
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
  // For "prt.*" and shaft.prt.12 the stem is shaft.prt and the version 12; the part after the
  // stem's last point, prt, equals the base, so the version decides. shaft.asm.12 is refused here.
  // A stem without a point, as in prt.12, skips this test.
  const std::size_t stem_point = stem.rfind('.');
  if (stem_point != std::string_view::npos && stem_point > 0 &&
      !EqualsIgnoringCase(stem.substr(stem_point + 1), base)) {
    return false;
  }
  return IsNumberText(version, false);
}

// Whether entry i admits the file by its name alone (all but the size rule).
bool AdmitsName(const ExtensionList& list, std::size_t entry_index, std::string_view file_name,
                const CollectOptions& options) {
  const std::string_view entry = list.entries[entry_index];
  // With sub-folders on, these entries serve to reach folders. Admitting files through them would
  // let in files of every type.
  if (options.sub_folder && IsSubFolderEntry(entry)) {
    return false;
  }
  // This is the usual prefix of the temporary owner files that programs keep beside an open
  // document, such as ~$part.sldprt.
  if (file_name.substr(0, 2) == "~$") {
    return false;
  }
  // Without versioned entries the pattern match alone is enough. With them, an ordinary entry must
  // equal the text after the last point: part.igs passes for "igs", while part.igs.2 has the
  // extension 2 and does not.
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
  return true;
}

bool AdmitsSize(const ExtensionList& list, std::size_t entry_index, std::uint64_t size,
                const CollectOptions& options) {
  // The size counts only for IGES entries and only with the option on. An empty file under another
  // entry is still admitted.
  return !(options.chk_size_iges && size == 0 && IsIgesEntry(list.entries[entry_index]));
}

std::vector<std::string> PatternsOf(const ExtensionList& list, bool name_mode) {
  std::vector<std::string> patterns;
  patterns.reserve(list.entries.size());
  for (const std::string& entry : list.entries) {
    // One pattern per entry, in the same order: the pattern's index is later used as the entry's
    // index in AdmitsName. "igs" becomes "*.igs" and "prt.*" becomes "*.prt.*", while name mode
    // takes the entry as it stands.
    patterns.push_back(name_mode ? entry : "*." + entry);
  }
  return patterns;
}

// The date texts of a collection: files written in the same second share one, so the local
// time is worked out once per second that occurs. A folder lists its files in no order of
// time, so a few seconds are kept at once, each in the slot its number gives.
class DateTexts {
 public:
  explicit DateTexts(platform::LocalTimeConverter to_local) : to_local_(std::move(to_local)) {}

  const std::string& Text(platform::FileTime time) {
    constexpr platform::FileTime kUnitsPerSecond = 10'000'000;
    const platform::FileTime second = time / kUnitsPerSecond;
    Slot& slot = slots_[static_cast<std::size_t>(second % kSlots)];
    if (!slot.known || slot.second != second) {
      const auto local = to_local_(time);
      slot.text = local ? FolderDispDateText(*local) : std::string();
      slot.second = second;
      slot.known = true;
    }
    return slot.text;
  }

 private:
  static constexpr platform::FileTime kSlots = 16;
  struct Slot {
    bool known = false;
    platform::FileTime second = 0;
    std::string text;
  };
  platform::LocalTimeConverter to_local_;
  std::array<Slot, kSlots> slots_;
};

}  // namespace

struct CTargetCollector::Search {
  const ExtensionList& list;
  std::vector<CFolderDisp>& records;
  platform::WildcardPatternSet patterns;
  // The patterns that only lead into sub-folders: a file they match is never taken, so it is
  // not kept as their match.
  std::vector<bool> folders_only;
  // Folders already searched: a sub-folder that several patterns match is searched once.
  std::set<std::string> searched;
  // For a companion search: what each folder the walk listed gives it, in order, a record or
  // a sub-folder to enter.
  struct Step {
    // Filled only for a sub-folder step. ReplayFolder tells the two kinds apart by whether record
    // is set.
    std::string sub_folder;
    std::optional<CFolderDisp> record;
  };
  std::unordered_map<std::string, std::vector<Step>> steps;
};

struct CTargetCollector::Walk {
  const CollectOptions& options;
  std::vector<Search> searches;
  std::unique_ptr<DateTexts> dates;
};

// One folder's listing and, per search and pattern, the entries the pattern matches in
// listing order.
struct CTargetCollector::Listed {
  std::vector<platform::FileEntry> entries;
  // The numbers are indexes into entries, in rising order. Searches before the first one asked for
  // keep an empty list.
  std::vector<std::vector<std::vector<std::uint32_t>>> matches;  // [search][pattern]
};

bool CTargetCollector::Admits(const ExtensionList& list, std::size_t entry_index,
                              std::string_view file_name, std::uint64_t size,
                              const CollectOptions& options) {
  return AdmitsName(list, entry_index, file_name, options) &&
         AdmitsSize(list, entry_index, size, options);
}

void CTargetCollector::CollectFiles(const std::string& folder, const ExtensionList& list,
                                    const CollectOptions& options,
                                    std::vector<CFolderDisp>& records, bool name_mode) {
  // Records are appended, so what the caller's vector already holds stays in front.
  CollectTogether(folder, options, {{list, name_mode, records}});
}

void CTargetCollector::CollectTogether(const std::string& folder, const CollectOptions& options,
                                       const std::vector<SearchRequest>& searches) {
  if (searches.empty()) {
    return;
  }
  Walk walk{options, {}, std::make_unique<DateTexts>(file_system_.LocalTimeConversion())};
  walk.searches.reserve(searches.size());
  for (const SearchRequest& request : searches) {
    std::vector<bool> folders_only(request.list.entries.size());
    for (std::size_t i = 0; i < folders_only.size(); ++i) {
      folders_only[i] = options.sub_folder && IsSubFolderEntry(request.list.entries[i]);
    }
    walk.searches.push_back(
        {request.list,
         request.records,
         platform::WildcardPatternSet(PatternsOf(request.list, request.name_mode)),
         std::move(folders_only),
         {},
         {}});
  }
  CollectFolder(walk, folder);
  for (std::size_t search = 1; search < walk.searches.size(); ++search) {
    ReplayFolder(walk, search, folder);
  }
}

CTargetCollector::Listed CTargetCollector::ListForSearches(Walk& walk, const std::string& folder,
                                                           std::size_t first_search) {
  Listed listed;
  listed.matches.resize(walk.searches.size());
  for (std::size_t s = first_search; s < walk.searches.size(); ++s) {
    listed.matches[s].resize(walk.searches[s].patterns.Size());
  }
  // Each entry is matched as it is listed, so that only the files a search admits by name get
  // their size and time read, in the same look at the folder.
  std::uint32_t index = 0;
  std::vector<std::size_t> positions;
  listed.entries =
      file_system_.ListFolderWithDetails(folder, [&](const platform::FileEntry& entry) {
        const std::uint32_t e = index++;
        bool wanted = false;
        for (std::size_t s = first_search; s < walk.searches.size(); ++s) {
          const Search& search = walk.searches[s];
          search.patterns.Matching(entry.name, positions);
          for (const std::size_t i : positions) {
            if (entry.is_directory) {
              listed.matches[s][i].push_back(e);
            } else if (!search.folders_only[i]) {
              listed.matches[s][i].push_back(e);
              wanted = wanted || AdmitsName(search.list, i, entry.name, walk.options);
            }
          }
        }
        return wanted;
      });
  return listed;
}

namespace {

// The record of an admitted file, or nothing when the file's details could not be had or its
// size rules it out.
std::optional<CFolderDisp> RecordOf(const platform::FileEntry& entry, const std::string& folder,
                                    const ExtensionList& list, std::size_t i,
                                    const CollectOptions& options, DateTexts& dates) {
  // The name is tested again for this entry because another pattern or search may have asked for
  // the details. The details are tested before the size, which means nothing without them.
  if (!entry.details || !AdmitsName(list, i, entry.name, options) ||
      !AdmitsSize(list, i, entry.size, options)) {
    return std::nullopt;
  }
  CFolderDisp record;
  record.file_name = entry.name;
  record.folder = folder;
  record.date_text = dates.Text(entry.last_write);
  return record;
}

}  // namespace

void CTargetCollector::CollectFolder(Walk& walk, const std::string& folder) {
  Search& search = walk.searches.front();
  // Marked before the listing, so that no deeper call enters the same folder again.
  search.searched.insert(folder);
  const Listed listed = ListForSearches(walk, folder, 0);

  // What the companions take from this folder, kept until the walk is over.
  for (std::size_t s = 1; s < walk.searches.size(); ++s) {
    const Search& companion = walk.searches[s];
    // KeepSteps appends, so a second call for the same folder would double its steps.
    if (!companion.steps.contains(folder)) {
      KeepSteps(walk, s, folder, listed);
    }
  }

  // Patterns form the outer loop, so records follow the entry order: with "igs" before "stp", a
  // folder's igs files come first even if the listing mixes them. A matching sub-folder is walked
  // at its place in that order.
  for (std::size_t i = 0; i < search.patterns.Size(); ++i) {
    for (const std::uint32_t e : listed.matches[0][i]) {
      const platform::FileEntry& entry = listed.entries[e];
      if (entry.is_directory) {
        std::string sub_folder = platform::JoinPath(folder, entry.name);
        if (!search.searched.contains(sub_folder)) {
          CollectFolder(walk, sub_folder);
        }
        continue;
      }
      if (auto record = RecordOf(entry, folder, search.list, i, walk.options, *walk.dates)) {
        search.records.push_back(std::move(*record));
      }
    }
  }
}

void CTargetCollector::KeepSteps(Walk& walk, std::size_t search_index, const std::string& folder,
                                 const Listed& listed) {
  Search& search = walk.searches[search_index];
  // The lookup creates the folder's list even when nothing matches, so an empty folder counts as
  // kept and is not listed again. Sub-folders are noted without asking whether they were searched,
  // as that is known only during the replay.
  std::vector<Search::Step>& steps = search.steps[folder];
  for (std::size_t i = 0; i < search.patterns.Size(); ++i) {
    for (const std::uint32_t e : listed.matches[search_index][i]) {
      const platform::FileEntry& entry = listed.entries[e];
      if (entry.is_directory) {
        steps.push_back({platform::JoinPath(folder, entry.name), std::nullopt});
      } else if (auto record = RecordOf(entry, folder, search.list, i, walk.options, *walk.dates)) {
        steps.push_back({std::string(), std::move(record)});
      }
    }
  }
}

void CTargetCollector::ReplayFolder(Walk& walk, std::size_t search_index,
                                    const std::string& folder) {
  Search& search = walk.searches[search_index];
  search.searched.insert(folder);
  auto found = search.steps.find(folder);
  if (found == search.steps.end()) {
    // A folder the walk did not reach: list it for this search alone.
    KeepSteps(walk, search_index, folder, ListForSearches(walk, folder, search_index));
    // Looked up again because the insertion in KeepSteps can invalidate the earlier iterator. The
    // folder is now certain to be there.
    found = search.steps.find(folder);
  }
  // The steps are moved out before the loop because a deeper call can insert into or erase from
  // the map, which could make found or its contents unusable. Erasing the element also frees its
  // memory early, and the searched set keeps the folder from being replayed again.
  std::vector<Search::Step> steps = std::move(found->second);
  search.steps.erase(found);
  for (Search::Step& step : steps) {
    if (step.record) {
      search.records.push_back(std::move(*step.record));
    } else if (!search.searched.contains(step.sub_folder)) {
      ReplayFolder(walk, search_index, step.sub_folder);
    }
  }
}
