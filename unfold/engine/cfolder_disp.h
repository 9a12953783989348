#pragma once

#include <string>
#include <vector>

#include "platform/local_time.h"

// One collected file of Tessaro's target folder (or one material table found below it).
struct CFolderDisp {
  // Name with extension, without folder.
  std::string file_name;
  // The folder that holds the file, as the collection reached it.
  std::string folder;
  // Local time of the last write, see FolderDispDateText.
  std::string date_text;
  // Filled only by the configuration query; empty otherwise.
  std::vector<std::string> configuration_names;

  friend bool operator==(const CFolderDisp&, const CFolderDisp&) = default;
};

// "year/month/day hour:minute" with a four-digit year, month, day and minute in two digits and
// the hour without a leading zero ("2013/04/05 9:07"), so that the list's text sort is by date.
std::string FolderDispDateText(const platform::LocalTime& time);
