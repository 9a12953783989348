#pragma once

#include <string>
#include <vector>

namespace headless {

// What one of the programs is, for its command line, --help and --version.
struct ProgramInfo {
  std::string name;           // the executable's name, "tessaro"
  std::string title;          // "Tessaro"
  std::string purpose;        // one line: what it does with the files
  std::string inputs;         // which files it takes
  std::string settings_file;  // the settings file of a target folder
  std::string version;
};

// The command line as read by getopt_long.
struct CommandLine {
  enum class Action { kRun, kHelp, kVersion, kUsageError };
  Action action = Action::kRun;
  bool quiet = false;
  bool explain = false;
  // --headless: no window even when a display is there.
  bool headless = false;
  // Where the JSON summary goes; empty for none.
  std::string summary_path;
  // The file arguments, made absolute against the working folder, in order.
  std::vector<std::string> files;
  // For kUsageError: one line saying what is wrong.
  std::string error;
};

// Reads the options: -h/--help, -V/--version, -q/--quiet, --summary FILE, --explain, --headless;
// "--" ends them. Every other argument is a file. Nothing is written and nothing else is looked
// at.
CommandLine ParseCommandLine(int argc, char* const argv[]);

// The text of --help (ends with a newline).
std::string HelpText(const ProgramInfo& program);
// The text of --version (ends with a newline).
std::string VersionText(const ProgramInfo& program);

}  // namespace headless
