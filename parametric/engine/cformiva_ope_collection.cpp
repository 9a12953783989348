// Finding the workbooks of a target folder.

#include <array>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "parametric/engine/cformiva_ope.h"
#include "platform/collation.h"
#include "platform/file_system.h"

namespace {

// The workbook extensions, searched in this order.
constexpr std::array<std::string_view, 4> kWorkbookExtensions = {"xls", "xlsx", "xlsm", "xlsb"};
// The pattern that finds the subfolders; files found through it are skipped.
constexpr std::string_view kAnyExtension = "*";

// The owner file the spreadsheet program keeps beside an open workbook.
constexpr std::string_view kOwnerFilePrefix = "~$";

std::string_view ExtensionAfterLastPoint(std::string_view name) {
  const std::size_t point = name.rfind('.');
  return point == std::string_view::npos ? std::string_view() : name.substr(point + 1);
}

}  // namespace

bool CFormivaOpe::CollectWorkbooks(const std::string& folder,
                                   std::vector<parametric::CFolderDisp>& records,
                                   bool include_subfolders) {
  std::vector<std::string_view> patterns(kWorkbookExtensions.begin(), kWorkbookExtensions.end());
  if (include_subfolders) {
    patterns.push_back(kAnyExtension);
  }
  // A folder named like a workbook is met again through "*"; searching it twice would list
  // its workbooks twice.
  std::set<std::string> searched_folders;
  for (const std::string_view extension : patterns) {
    const std::string pattern = "*." + std::string(extension);
    for (const platform::FileEntry& entry : ports_.file_system.FindFiles(folder, pattern)) {
      if (entry.name == "." || entry.name == "..") {
        continue;
      }
      const std::string path = parametric::JoinWithSeparator(folder, entry.name);
      if (entry.is_directory) {
        if (!searched_folders.insert(entry.name).second) {
          continue;
        }
        // Also a folder named like a workbook when subfolders are not included; the list
        // leaves out what it finds there.
        CollectWorkbooks(path, records, include_subfolders);
        continue;
      }
      if (extension == kAnyExtension || entry.name.starts_with(kOwnerFilePrefix)) {
        continue;
      }
      // A name listed for another pattern (as a short name can be) is taken only by its own.
      if (!ports_.collator.EqualsIgnoreCase(ExtensionAfterLastPoint(entry.name), extension)) {
        continue;
      }
      parametric::CFolderDisp record;
      record.file_name = entry.name;
      record.folder = folder;
      record.last_write = entry.last_write;
      if (const std::optional<platform::LocalTime> local =
              ports_.file_system.FileTimeToLocalTime(entry.last_write)) {
        record.date_text = parametric::WorkbookDateText(*local);
      }
      records.push_back(std::move(record));
    }
  }
  return true;
}
