/*
 * Checks which text editor is chosen from the VISUAL and EDITOR variables, with xdg-open as the
 * last resort, and how it is started on a file. The variables come from a lookup function and the
 * processes are fakes that record each start, so no environment is changed and no editor opens.
 */
#include "platform/desktop_text_editor.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/support/fake_processes.h"

namespace {

// Each program started, with its arguments after it.
std::vector<std::string> StartedCommands(const test_support::FakeProcesses& processes) {
  // All starts go into one flat list, so an unexpected second process shows up as extra words.
  std::vector<std::string> words;
  for (const test_support::FakeProcesses::Started& started : processes.StartedProcesses()) {
    words.push_back(started.executable);
    words.insert(words.end(), started.arguments.begin(), started.arguments.end());
  }
  return words;
}

TEST(DesktopTextEditorTest, VisualThenEditorThenTheDesktopOpener) {
  // A variable holding only blanks counts as unset. The value is split at blanks and no shell
  // reads it, so the ";" stays part of the program name.
  const struct {
    std::optional<std::string> visual;
    std::optional<std::string> editor;
    platform::TextEditorCommand expected;
  } cases[] = {
      {"gedit", "vi", {"gedit", {}}},
      {std::nullopt, "code --wait", {"code", {"--wait"}}},
      {" \t", "kate", {"kate", {}}},
      {std::nullopt, std::nullopt, {"xdg-open", {}}},
      {"/opt/ed;rm -rf x", std::nullopt, {"/opt/ed;rm", {"-rf", "x"}}},
  };
  for (const auto& c : cases) {
    const platform::TextEditorCommand command =
        platform::DesktopTextEditor([&](const std::string& name) -> std::optional<std::string> {
          return name == "VISUAL" ? c.visual : name == "EDITOR" ? c.editor : std::nullopt;
        });
    EXPECT_EQ(command, c.expected);
  }
}

TEST(DesktopTextEditorTest, ThePathIsOneArgumentThatCannotPassForAnOption) {
  // The path follows the editor's own arguments as one word, with its blanks and quotes untouched.
  // A leading "-" gets "./" in front.
  const struct {
    std::string path;
    std::vector<std::string> expected;
  } cases[] = {
      {"/a b/$(x) 'c'/M.ini", {"ed", "-n", "/a b/$(x) 'c'/M.ini"}},
      {"-rf.ini", {"ed", "-n", "./-rf.ini"}},
  };
  for (const auto& c : cases) {
    test_support::FakeProcesses processes;
    EXPECT_TRUE(platform::OpenInTextEditor(processes, {"ed", {"-n"}}, c.path));
    EXPECT_EQ(StartedCommands(processes), c.expected);
  }
  test_support::FakeProcesses processes;
  // Without a program or a path the call fails before anything is started, as the empty record
  // shows.
  EXPECT_FALSE(platform::OpenInTextEditor(processes, {"", {}}, "/x.ini"));
  EXPECT_FALSE(platform::OpenInTextEditor(processes, {"ed", {}}, ""));
  EXPECT_TRUE(processes.StartedProcesses().empty());
}

}  // namespace
