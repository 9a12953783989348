/*
 * Picks the user's text editor from two environment variables and starts it on one file.
 * DesktopTextEditor yields a command of program and leading arguments, which OpenInTextEditor
 * completes with the path.
 */
#include "platform/desktop_text_editor.h"

#include <iterator>
#include <optional>

#include "platform/processes.h"

namespace platform {
namespace {

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  for (const char c : text) {
    if (c == ' ' || c == '\t') {
      if (!word.empty()) {
        words.push_back(std::move(word));
        // A moved-from string has an unspecified value, so it is cleared before the next word is
        // gathered.
        word.clear();
      }
    } else {
      word.push_back(c);
    }
  }
  if (!word.empty()) {
    words.push_back(std::move(word));
  }
  return words;
}

}  // namespace

TextEditorCommand DesktopTextEditor(const EnvironmentLookup& lookup) {
  for (const char* name : {"VISUAL", "EDITOR"}) {
    // An empty lookup function counts as both variables being unset, since calling it would throw.
    const std::optional<std::string> value = lookup ? lookup(name) : std::nullopt;
    if (!value) {
      continue;
    }
    std::vector<std::string> words = Words(*value);
    if (words.empty()) {
      continue;
    }
    TextEditorCommand command;
    command.executable = std::move(words.front());
    command.arguments.assign(std::make_move_iterator(words.begin() + 1),
                             std::make_move_iterator(words.end()));
    return command;
  }
  return TextEditorCommand{"xdg-open", {}};
}

bool OpenInTextEditor(Processes& processes, const TextEditorCommand& editor,
                      const std::string& path) {
  if (editor.executable.empty() || path.empty()) {
    return false;
  }
  std::vector<std::string> arguments = editor.arguments;
  // "-notes.txt" becomes "./-notes.txt", while "/tmp/a.txt" goes unchanged.
  arguments.push_back(path.front() == '-' ? "./" + path : path);
  return processes.Start(editor.executable, arguments, ShowState::kNormal).has_value();
}

}  // namespace platform
