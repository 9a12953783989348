#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace platform {
class Clock;
class FileSystem;
}  // namespace platform

// A target folder on a network share may appear a little late: it is looked for this many
// times, this far apart, before a run or a refresh takes it as missing.
inline constexpr int kFolderTries = 10;
inline constexpr std::uint32_t kFolderPauseMs = 1'000;

// True as soon as the path is a folder; false after the last try, or at once when give_up
// (checked between tries) says so.
bool WaitForFolder(platform::FileSystem& file_system, platform::Clock& clock,
                   const std::string& path, const std::function<bool()>& give_up = nullptr);
