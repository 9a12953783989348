#pragma once

#include <string>

namespace platform {
class FileSystem;
}

// The name of the probe file written into the target folder.
inline constexpr const char* kWriteProbeName = "Tessarro.ini";

// Whether files can be written in the folder: the probe file is created there and deleted
// again (a failure to delete is ignored). A probe file that is already there is only opened
// for writing and kept, so that no one's file is cut or removed.
bool IsFolderWritable(platform::FileSystem& file_system, const std::string& folder);
