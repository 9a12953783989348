#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Processes;
}

// The program that opens a text file for editing, with the arguments that come before the
// file's path. The path is always handed over as one argument of its own, never through a
// shell, so no file name can change what is run.
struct TextEditorCommand {
  std::string executable;
  std::vector<std::string> arguments;

  friend bool operator==(const TextEditorCommand&, const TextEditorCommand&) = default;
};

// Reads one environment variable; nothing when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;

// The desktop's text editor on POSIX: $VISUAL, else $EDITOR, else "xdg-open". A variable's
// value is cut at spaces and tabs into the program and its first arguments ("code --wait");
// quotes and other shell syntax are not interpreted. A variable that holds only blanks counts
// as unset.
TextEditorCommand DesktopTextEditor(const EnvironmentLookup& lookup);

// Starts the editor on the file, shown normally, without waiting for it; false when it could
// not be started.
bool OpenInTextEditor(platform::Processes& processes, const TextEditorCommand& editor,
                      const std::string& path);
