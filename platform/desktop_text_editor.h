#pragma once

#include <string>
#include <vector>

#include "platform/product_config.h"

namespace platform {

class Processes;

// The program that opens a text file for editing, with the arguments that come before the
// file's path ("NOTEPAD.EXE" on Windows).
struct TextEditorCommand {
  std::string executable;
  std::vector<std::string> arguments;

  friend bool operator==(const TextEditorCommand&, const TextEditorCommand&) = default;
};

// The desktop's text editor on POSIX: $VISUAL, else $EDITOR, else "xdg-open". A variable's
// value is cut at spaces and tabs into the program and its first arguments ("code --wait");
// quotes and other shell syntax are not interpreted. A value of blanks only counts as unset.
TextEditorCommand DesktopTextEditor(const EnvironmentLookup& lookup);

// Starts the editor on the file, shown normally, without waiting for it. The path is one
// argument of its own (never through a shell), so no file name can change what is run; one
// that starts with "-" is given as "./..." so that it cannot pass for an option. False when
// nothing could be started.
bool OpenInTextEditor(Processes& processes, const TextEditorCommand& editor,
                      const std::string& path);

}  // namespace platform
