// Merging material tables on any contents: no crash; the merged table is the tables' bytes
// one after another up to the first one whose first line breaks the layout rule, which is
// reported once (message 131); the merge succeeds exactly when none breaks it.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "framework/resource_context.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/scratch_file.h"
#include "platform/posix/posix_file_system.h"
#include "platform/processes.h"
#include "resources/program_modules.h"
#include "tests/support/virtual_clock.h"
#include "unfold/engine/marlevo_program_port.h"
#include "unfold/engine/marlevo_string_ids.h"
#include "unfold/engine/material_tables.h"

namespace {

namespace fs = std::filesystem;

// Stands in for process control so that a fuzz run can't launch or end a real program: a start
// gives no process id, and the other calls report failure or nothing.
class NoProcesses final : public platform::Processes {
 public:
  std::optional<platform::ProcessId> Start(const std::string&, const std::vector<std::string>&,
                                           platform::ShowState) override {
    return std::nullopt;
  }
  bool End(platform::ProcessId) override { return false; }
  bool IsRunning(platform::ProcessId) override { return false; }
  // The braces make an empty optional, not an optional holding an empty list, so the merger would
  // see "names not available" rather than "nothing is running".
  std::optional<std::vector<std::string>> RunningExecutableNames() override { return {}; }
  platform::ViewerLaunch OpenWithDefaultViewer(const std::string&, platform::ShowState) override {
    return {};
  }
};

// Keeps message ids in order of arrival, so the target can compare the whole list and catch a
// repeated message as well as a wrong one.
class Program final : public CMarlevoProgramPort {
 public:
  void ShowMessage(int id) override { messages.push_back(id); }
  void EndProgram() override {}
  bool ShutDownCad() override { return false; }
  bool RelaunchCad(bool) override { return false; }
  std::vector<int> messages;
};

// Only a line ended by LF counts: "ab\ncd" gives "ab", but "ab" alone gives an empty line. A CR
// before the LF stays in the result and takes part in the comparison.
std::string FirstLine(const std::string& bytes) {
  const std::size_t end = bytes.find('\n');
  return end == std::string::npos ? std::string() : bytes.substr(0, end);
}

// A file that can't be opened reads as empty, so a merge that writes no output equals an expected
// empty text.
std::string ReadAll(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fs::path root =
      fuzz::TemporaryFolder() + "/tf_fuzz_" + std::to_string(::getpid()) + "_tables";
  static platform::PosixFileSystem file_system;
  static test_support::VirtualClock clock;
  static NoProcesses processes;
  static framework::ResourceContext resources(resources::TessaroModule(resources::kEnglish));
  static const std::string keyword =
      resources.LoadStringOrEmpty(marlevo_strings::kMaterialHeaderKeyword);

  std::error_code error;
  // Clears the previous input's tables and merged output; a leftover Material2.txt would otherwise
  // be read as this run's result.
  fs::remove_all(root, error);
  fs::create_directories(root / "program", error);
  fuzz::Input input(data, size);
  // One to four tables: a byte of 6 gives 1 + 6 % 4 = 3. Empty input gives one table, which is
  // missing because 0 % 5 is 0.
  const int count = 1 + input.Byte() % 4;
  std::vector<CFolderDisp> tables;
  std::vector<std::optional<std::string>> contents;
  for (int i = 0; i < count; ++i) {
    const bool missing = input.Byte() % 5 == 0;
    std::string bytes = input.Text();
    // Now and then the table starts with the header keyword, so that both modes are reached.
    if (input.Byte() % 2 == 0)
      bytes = keyword + bytes;
    const fs::path folder = root / ("t" + std::to_string(i));
    fs::create_directories(folder, error);
    if (!missing) {
      // The temporary stream closes at the end of this statement, so the bytes are in the file
      // before the merger reads it.
      std::ofstream(folder / "Material.txt", std::ios::binary) << bytes;
      contents.emplace_back(bytes);
    } else {
      // The empty entry keeps indexes in step with the records, so index 0 below still means the
      // first record.
      contents.emplace_back(std::nullopt);
    }
    tables.push_back({"Material.txt", folder.string(), "", {}});
  }

  Program program;
  CMaterialTables merger({file_system, clock, processes, program, resources,
                          platform::TextEditorCommand{"editor", {}}, (root / "program").string()});
  const CMaterialTables::MergeResult result = merger.MergeMaterialTables(tables);

  // The reference line is that of the first record; when its table cannot be read the
  // reference stays empty and header mode off.
  std::string expected;
  bool ok = true;
  std::string reference;
  bool header_mode = false;
  for (std::size_t i = 0; i < contents.size(); ++i) {
    const auto& bytes = contents[i];
    if (!bytes)
      continue;
    // Added before the check, so the table that breaks the rule is itself part of the expected
    // output, and those after it are not.
    expected += *bytes;
    const std::string line = FirstLine(*bytes);
    if (i == 0) {
      reference = line;
      header_mode = line.find(keyword) != std::string::npos;
      continue;
    }
    // With the keyword in the reference line, each later first line must equal it exactly; without
    // it, none may contain the keyword. A header table followed by "x\n" therefore fails, while
    // "x\n" followed by "y\n" passes.
    if (header_mode ? line != reference : line.find(keyword) != std::string::npos) {
      ok = false;
      break;
    }
  }
  if (result.ok != ok || ReadAll(root / "program" / "Material2.txt") != expected)
    __builtin_trap();
  if (program.messages != (ok ? std::vector<int>{} : std::vector<int>{131}))
    __builtin_trap();
  return 0;
}
