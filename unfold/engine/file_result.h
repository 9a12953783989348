#pragma once

#include <string>
#include <string_view>

namespace platform {
class FileSystem;
}

// What the add-in's per-file log says of one file after a run. The log's layout is the
// add-in's: the last line of its text (markup left out) is taken as the latest entry, and an
// entry that speaks of an error counts as a failure.
struct FileResult {
  // False when no per-file log was found: the add-in never got to the file.
  bool logged = false;
  bool failed = false;
  // The entry's text, for the operator.
  std::string detail;
};

// The result of the file at path from its per-file log in log_folder.
FileResult ReadFileResult(platform::FileSystem& file_system, std::string_view log_folder,
                          std::string_view path);

// The last non-empty line of an HTML text without its tags and surrounding blanks.
std::string LastTextLine(std::string_view html);
