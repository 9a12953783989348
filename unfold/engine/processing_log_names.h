#pragma once

#include <string>
#include <string_view>

// Names of the logs the add-in writes. Tessaro writes neither; it opens the run log and looks
// for per-file logs to tell processed files from the others.

inline constexpr const char* kRunLogName = "TessaroLog.htm";

// "TessaroLog.htm" in the log folder.
std::string RunLogPath(std::string_view log_folder);

// The per-file log of a file: its name before the last "." followed by "_log.htm", so
// bracket.rev.igs has bracket.rev_log.htm. A name without "." has an empty base, as the add-in
// names it: "_log.htm".
std::string PerFileLogName(std::string_view file_name);

// That log in the given folder.
std::string PerFileLogPath(std::string_view folder, std::string_view file_name);
