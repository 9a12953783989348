// Splitting the editor variables into a program and its arguments: no crash, no empty
// program or argument, and no blank inside any of them (nothing is interpreted).
#include <cstdint>
#include <optional>
#include <string>

#include "fuzz/fuzz_input.h"
#include "platform/desktop_text_editor.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input input(data, size);
  const std::string visual = input.Text();
  const std::string editor = input.Rest();
  const auto lookup = [&](const std::string& name) -> std::optional<std::string> {
    if (name == "VISUAL" && !visual.empty())
      return visual;
    if (name == "EDITOR")
      return editor;
    return std::nullopt;
  };
  const platform::TextEditorCommand command = platform::DesktopTextEditor(lookup);
  if (command.executable.empty() || command.executable.find_first_of(" \t") != std::string::npos)
    __builtin_trap();
  for (const std::string& argument : command.arguments) {
    if (argument.empty() || argument.find_first_of(" \t") != std::string::npos)
      __builtin_trap();
  }
  return 0;
}
