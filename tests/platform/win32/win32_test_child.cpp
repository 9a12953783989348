/*
 * Locates the child program and polls, with a bound, for what it leaves behind: its output file or
 * its end. ReadEcho first waits for the file, then splits its bytes into the show state and the
 * arguments.
 */
#include "tests/platform/win32/win32_test_child.h"

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/win32/win32_program_folder.h"
#include "platform/win32/win32_text.h"

namespace win32_test_child {
namespace {

// Long enough for a slow Wine start; a wait stops as soon as its condition holds.
constexpr int kRounds = 2000;
// 2000 rounds of 10 ms make a wait give up after about 20 seconds.
constexpr DWORD kPollMs = 10;

bool Exists(const std::string& path) {
  return GetFileAttributesW(platform::WideText(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

std::string Path() {
  return platform::Win32ProgramFolder() + "\\win32_test_child.exe";
}

bool WaitForFile(const std::string& path) {
  for (int round = 0; round < kRounds; ++round) {
    if (Exists(path))
      return true;
    Sleep(kPollMs);
  }
  // One more look, for a file that appeared during the last sleep.
  return Exists(path);
}

bool WaitUntilEnded(platform::Processes& processes, platform::ProcessId id) {
  for (int round = 0; round < kRounds; ++round) {
    if (!processes.IsRunning(id))
      return true;
    Sleep(kPollMs);
  }
  return false;
}

std::optional<Echoed> ReadEcho(const std::string& path) {
  if (!WaitForFile(path))
    return std::nullopt;
  std::ifstream file(std::filesystem::path(platform::WideText(path)), std::ios::binary);
  // The format is a "show=" line, then each argument closed by a NUL. "show=-1\n" followed by "a",
  // NUL, "b", NUL gives -1 and {"a", "b"}.
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const std::size_t line_end = bytes.find('\n');
  if (!bytes.starts_with("show=") || line_end == std::string::npos)
    return std::nullopt;
  Echoed echoed;
  echoed.show = std::stoi(bytes.substr(5, line_end - 5));
  std::size_t start = line_end + 1;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find('\0', start);
    // A last argument without its NUL voids the whole result; an empty argument is just a NUL and
    // is kept as "".
    if (end == std::string::npos)
      return std::nullopt;
    echoed.arguments.push_back(bytes.substr(start, end - start));
    start = end + 1;
  }
  return echoed;
}

}  // namespace win32_test_child
