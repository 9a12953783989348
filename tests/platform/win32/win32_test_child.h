#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/processes.h"

// The program test_child.cpp, which the process tests start as a real process, and the waits
// on it: a real process ends in real time, so every wait has a bound.
namespace win32_test_child {

// The child's path: it is built beside the test program.
std::string Path();

// What the child's "echo" mode wrote.
struct Echoed {
  int show = -2;  // the start-up show state; -1 when none was given
  std::vector<std::string> arguments;
};
// Waits (bounded) for the file to appear and reads it as "echo" wrote it.
std::optional<Echoed> ReadEcho(const std::string& path);

// Waits (bounded) until the file exists; whether it does.
bool WaitForFile(const std::string& path);

// Waits (bounded) until the processes no longer count the process as running.
bool WaitUntilEnded(platform::Processes& processes, platform::ProcessId id);

}  // namespace win32_test_child
