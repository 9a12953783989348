#pragma once

#include <string>

#include "platform/local_time.h"

namespace parametric {

// Formiva's record of one found workbook. Tessaro has a record of the same name with other
// fields; this one lives in its own namespace so that the two never meet.
struct CFolderDisp {
  std::string file_name;  // as the file system lists it, extension included
  std::string folder;     // the folder searched when it was found, as given
  std::string spare;      // always empty in this program
  std::string date_text;  // local last-write time, "2015/03/31 7:05"
  platform::FileTime last_write = 0;

  // The folder, one separator and the file name.
  std::string FullPath() const;

  friend bool operator==(const CFolderDisp&, const CFolderDisp&) = default;
};

// The date text of a workbook: year/month/day hour:minute, month, day and minute with two
// digits, year and hour without a leading zero.
std::string WorkbookDateText(const platform::LocalTime& time);

// Folder and name joined with exactly one separator added, also when the folder already
// ends with one: the form the settings file and the workbook paths use.
std::string JoinWithSeparator(const std::string& folder, const std::string& name);

}  // namespace parametric
