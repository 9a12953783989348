#include "platform/desktop_text_editor.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/processes.h"

namespace {

class StartRecorder final : public platform::Processes {
 public:
  std::optional<platform::ProcessId> Start(const std::string& executable,
                                           const std::vector<std::string>& arguments,
                                           platform::ShowState) override {
    started.push_back(executable);
    started.insert(started.end(), arguments.begin(), arguments.end());
    return 9;
  }
  bool End(platform::ProcessId) override { return false; }
  bool IsRunning(platform::ProcessId) override { return false; }
  std::optional<std::vector<std::string>> RunningExecutableNames() override { return std::nullopt; }
  platform::ViewerLaunch OpenWithDefaultViewer(const std::string&, platform::ShowState) override {
    return {};
  }

  std::vector<std::string> started;
};

TEST(DesktopTextEditorTest, VisualThenEditorThenTheDesktopOpener) {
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
  const struct {
    std::string path;
    std::vector<std::string> expected;
  } cases[] = {
      {"/a b/$(x) 'c'/M.ini", {"ed", "-n", "/a b/$(x) 'c'/M.ini"}},
      {"-rf.ini", {"ed", "-n", "./-rf.ini"}},
  };
  for (const auto& c : cases) {
    StartRecorder processes;
    EXPECT_TRUE(platform::OpenInTextEditor(processes, {"ed", {"-n"}}, c.path));
    EXPECT_EQ(processes.started, c.expected);
  }
  StartRecorder processes;
  EXPECT_FALSE(platform::OpenInTextEditor(processes, {"", {}}, "/x.ini"));
  EXPECT_FALSE(platform::OpenInTextEditor(processes, {"ed", {}}, ""));
  EXPECT_TRUE(processes.started.empty());
}

}  // namespace
