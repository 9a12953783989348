#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace windows_programs {

// What a program run gave: whether it ended within the bound, its exit code and what it wrote.
struct ProgramRun {
  bool ended = false;
  std::optional<int> exit_code;
  std::string out;
  std::string err;
};

// Starts the program with these arguments (its standard output and error going to files in
// output_folder) and waits for it up to bound; a program still running then is ended.
ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& output_folder, std::chrono::seconds bound);

}  // namespace windows_programs
