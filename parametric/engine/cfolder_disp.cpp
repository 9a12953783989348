/*
 * Builds the texts of a found workbook: its full path from folder and file name, and its date
 * text, which the platform's formatter produces.
 */
#include "parametric/engine/cfolder_disp.h"

#include "platform/date_text.h"
#include "platform/paths.h"

namespace parametric {

std::string CFolderDisp::FullPath() const {
  return JoinWithSeparator(folder, file_name);
}

std::string WorkbookDateText(const platform::LocalTime& time) {
  return platform::FormatDateText(time);
}

std::string JoinWithSeparator(const std::string& folder, const std::string& name) {
  std::string joined = folder;
  joined += platform::kPathSeparator;
  joined += name;
  return joined;
}

}  // namespace parametric
