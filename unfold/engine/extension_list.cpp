/*
 * Turns the window's file-type choices into search entries and tests requested paths against them.
 * ReadFileTypeSwitches takes a snapshot of the controls, BuildExtensionList makes the list from
 * it, and RequestedPathMatches compares one path with that list. Entries and flags are paired by
 * index, so the two vectors must grow together.
 */
#include "unfold/engine/extension_list.h"

#include "platform/paths.h"
#include "platform/utf16.h"
#include "unfold/engine/marlevo_control_ids.h"
#include "unfold/engine/marlevo_window_port.h"

namespace {

void AddPlain(ExtensionList& list, std::initializer_list<const char*> entries) {
  for (const char* entry : entries) {
    list.entries.emplace_back(entry);
    list.versioned.push_back(false);
  }
}

void AddVersioned(ExtensionList& list, std::string entry) {
  list.entries.push_back(std::move(entry));
  list.versioned.push_back(true);
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return platform::FoldCase(a) == platform::FoldCase(b);
}

// The extension of the file name part, or nothing when the name has no point.
std::optional<std::string_view> ExtensionOf(std::string_view path) {
  // A point before the last separator belongs to a folder: a file "part" in a folder "v1.2" has no
  // extension. A name ending in a point has an empty one.
  const std::size_t name_start = path.find_last_of(platform::kPathSeparator);
  const std::size_t point = path.rfind('.');
  if (point == std::string_view::npos ||
      (name_start != std::string_view::npos && point < name_start)) {
    return std::nullopt;
  }
  return path.substr(point + 1);
}

// The path without its last point and what follows, when the file name has a point.
std::optional<std::string_view> WithoutVersion(std::string_view path) {
  const std::size_t name_start = path.find_last_of(platform::kPathSeparator);
  const std::size_t point = path.rfind('.');
  if (point == std::string_view::npos ||
      (name_start != std::string_view::npos && point < name_start)) {
    return std::nullopt;
  }
  return path.substr(0, point);
}

}  // namespace

FileTypeSwitches ReadFileTypeSwitches(const CMarlevoWindowPort& window) {
  namespace ids = marlevo_ids;
  FileTypeSwitches switches;
  switches.iges = window.IsChecked(ids::kIges);
  switches.step = window.IsChecked(ids::kStep);
  switches.acis = window.IsChecked(ids::kAcis);
  switches.parasolid = window.IsChecked(ids::kParasolid);
  switches.solid_works_part = window.IsChecked(ids::kSolidWorksPart);
  switches.solid_works_assem = window.IsChecked(ids::kSolidWorksAssem);
  switches.user_define = window.IsChecked(ids::kUserDefine);
  switches.user_define_ext = window.Text(ids::kUserDefineExt);
  switches.sub_folder = window.IsChecked(ids::kSubFolder);
  return switches;
}

std::optional<ExtensionList> BuildExtensionList(const FileTypeSwitches& switches) {
  ExtensionList list;
  if (switches.iges) {
    AddPlain(list, {"igs", "iges"});
  }
  if (switches.step) {
    AddPlain(list, {"stp", "step"});
  }
  if (switches.acis) {
    AddPlain(list, {"sat"});
  }
  if (switches.parasolid) {
    AddPlain(list, {"x_t", "x_b", "xmt_txt", "xmt_bin"});
  }
  if (switches.solid_works_part) {
    AddPlain(list, {"sldprt"});
  }
  if (switches.solid_works_assem) {
    AddPlain(list, {"sldasm"});
  }
  if (switches.user_define) {
    const std::string& text = switches.user_define_ext;
    // An empty field cancels the whole list, even with other types enabled. A field of only ";" is
    // not empty and merely adds no entries.
    if (text.empty()) {
      return std::nullopt;
    }
    std::size_t start = 0;
    // For "prt.*;;asm" the pieces are 0-5, 6-6 and 7-10: the empty one is skipped, and start
    // becomes 11, past the size of 10, which ends the loop. Blanks around a piece are kept.
    while (start <= text.size()) {
      std::size_t end = text.find(';', start);
      if (end == std::string::npos) {
        end = text.size();
      }
      if (end > start) {
        AddVersioned(list, text.substr(start, end - start));
      }
      start = end + 1;
    }
  }
  if (switches.sub_folder) {
    AddVersioned(list, std::string(kSubFolderEntry));
  }
  return list;
}

bool RequestedPathMatches(std::string_view path, const ExtensionList& list) {
  for (std::size_t i = 0; i < list.entries.size(); ++i) {
    std::string_view entry = list.entries[i];
    std::optional<std::string_view> compared_path = path;
    if (list.IsVersioned(i) && !entry.empty() && entry.back() == '*' &&
        entry.find('*') == entry.size() - 1) {
      // The lone "*" for sub-folders ends up here, so it never admits a file by itself.
      if (entry.size() < 2) {
        continue;
      }
      // Drops the "*" and the character before it. With "prt.*", the path "part.PRT.3" is cut to
      // "part.PRT" and its extension matches "prt" regardless of case. An unversioned "part.prt"
      // is cut to "part", has no extension left and does not match this entry.
      entry.remove_suffix(2);
      compared_path = WithoutVersion(path);
    }
    if (!compared_path) {
      continue;
    }
    const std::optional<std::string_view> extension = ExtensionOf(*compared_path);
    if (extension && EqualsIgnoringCase(*extension, entry)) {
      return true;
    }
  }
  return false;
}
