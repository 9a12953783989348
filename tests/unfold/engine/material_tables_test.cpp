#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/paths.h"
#include "tests/support/native_path.h"
#include "tests/unfold/engine/gateway_fixture.h"
#include "unfold/engine/marlevo_control_ids.h"
#include "unfold/engine/marlevo_string_ids.h"

namespace {

namespace ids = marlevo_ids;
namespace messages = marlevo_strings;

class MaterialTablesTest : public GatewayFixture {
 protected:
  std::string UseTarget() {
    const std::string target = temp_.MakeFolder("target");
    window_.AddToFolderHistory(target);
    return target;
  }

  // A table record for a file written at the relative path.
  CFolderDisp Table(const std::string& relative, const std::string& bytes) {
    const std::string path = temp_.WriteFile(relative, bytes);
    return {"Material.txt", platform::FolderPart(path), "", {}};
  }

  std::string Merged() const {
    return program_folder_ + test_support::NativePath("/Material2.txt");
  }
};

TEST_F(MaterialTablesTest, RunTableChoices) {
  // The target folder's own table wins, then the program folder's; with neither, one message is
  // shown and the run gets no table. The last case ticks the sub-folder box but passes no found
  // tables, and falls back to the target's table.
  const struct {
    const char* name;
    bool target_table;
    bool program_table;
    bool sub_folder;
    const char* expected;  // relative to the temporary folder; null: no table
    std::vector<int> messages;
  } cases[] = {
      {"target folder's first", true, true, false, "target/Material.txt", {}},
      {"then the program folder's", false, true, false, "program/Material.txt", {}},
      {"none", false, false, false, nullptr, {messages::kNoMaterialTable}},
      {"sub-folders without tables found", true, false, true, "target/Material.txt", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // New folders, a new engine and a new message list for each case, so no table, path or message
    // carries over.
    const test_support::TempFolder temp;
    const std::string target = temp.MakeFolder("target");
    const std::string program = temp.MakeFolder("program");
    FakeMarlevoProgram program_port;
    window_.history = {target};
    window_.checks[ids::kSubFolder] = c.sub_folder;
    CMarlevoOpe engine({profile_, file_system_, ambrel_, collator_}, &window_,
                       MarlevoOpeCadPorts{cad_, program_port, other_windows_, clock_, loop_,
                                          processes_, resources_, editor_, program});
    if (c.target_table) {
      temp.WriteFile("target/Material.txt");
    }
    if (c.program_table) {
      temp.WriteFile("program/Material.txt");
    }
    const std::optional<std::string> table = engine.FindMaterialTable({});
    if (c.expected == nullptr) {
      EXPECT_EQ(table, std::nullopt);
      EXPECT_EQ(engine.MaterialTablePath(), "");
    } else {
      EXPECT_EQ(table, temp.PathOf(c.expected));
      EXPECT_EQ(engine.MaterialTablePath(), temp.PathOf(c.expected));
    }
    EXPECT_EQ(program_port.messages, c.messages);
  }
}

TEST_F(MaterialTablesTest, MissingTargetFolderIsTriedForAboutTenSeconds) {
  window_.AddToFolderHistory(temp_.PathOf("missing"));
  // This table must not serve as a fallback: a missing target folder ends the search before the
  // program folder counts.
  temp_.WriteFile("program/Material.txt");
  const std::uint64_t start = clock_.Ticks();
  EXPECT_EQ(engine_.FindMaterialTable({}), std::nullopt);
  EXPECT_EQ(clock_.Ticks() - start, 9000u);
  EXPECT_EQ(program_.messages, std::vector<int>{messages::kInputIncorrect});
}

TEST_F(MaterialTablesTest, SingleTableBelowTheTargetIsStillMerged) {
  UseTarget();
  window_.checks[ids::kSubFolder] = true;
  const std::vector<CFolderDisp> tables{Table("target/Material.txt", "FILENAME,MAT\r\na,SPC\r\n")};
  // With the sub-folder box ticked even one found table is copied. The run uses the copy, not
  // target/Material.txt, and the bytes, carriage returns included, stay as they were.
  EXPECT_EQ(engine_.FindMaterialTable(tables), Merged());
  EXPECT_EQ(engine_.MaterialTablePath(), Merged());
  EXPECT_EQ(ReadFile(Merged()), "FILENAME,MAT\r\na,SPC\r\n");
}

TEST_F(MaterialTablesTest, FailedMergeStopsTheRunWithoutAnotherMessage) {
  UseTarget();
  window_.checks[ids::kSubFolder] = true;
  const std::vector<CFolderDisp> tables{Table("target/Material.txt", "a\n"),
                                        Table("target/s/Material.txt", "FILENAME\n")};
  // The merge has already shown its message, so the failed search must not add the one about a
  // missing table.
  EXPECT_EQ(engine_.FindMaterialTable(tables), std::nullopt);
  EXPECT_EQ(program_.messages, std::vector<int>{messages::kMaterialFormatDiffers});
}

TEST_F(MaterialTablesTest, MergeChecksTheFirstLines) {
  const struct {
    const char* name;
    std::vector<std::string> tables;  // contents; "<missing>" for a table that cannot be read
    bool ok;
    std::string merged;
  } cases[] = {
      {"same header",
       {"FILENAME,T\nA,1\n", "FILENAME,T\nB,2"},
       true,
       "FILENAME,T\nA,1\nFILENAME,T\nB,2"},
      {"header with a trailing space",
       {"FILENAME,T\nA\n", "FILENAME,T \nB\n"},
       false,
       "FILENAME,T\nA\nFILENAME,T \nB\n"},
      {"carriage return is part of the line",
       {"FILENAME\r\nA\n", "FILENAME\nB\n"},
       false,
       "FILENAME\r\nA\nFILENAME\nB\n"},
      {"data tables without header", {"A,1\n", "B,2\n", "C,3"}, true, "A,1\nB,2\nC,3"},
      {"data first, header second", {"A,1\n", "FILENAME\nB\n", "C\n"}, false, "A,1\nFILENAME\nB\n"},
      {"header first, data second", {"FILENAME\nA\n", "B\n"}, false, "FILENAME\nA\nB\n"},
      {"unreadable first table keeps header mode off",
       {"<missing>", "FILENAME\nA\n"},
       false,
       "FILENAME\nA\n"},
      {"unreadable tables are left out", {"A\n", "<missing>", "B\n"}, true, "A\nB\n"},
      {"a table without line feed has an empty first line",
       {"FILENAME", "FILENAME\nA\n"},
       false,
       "FILENAMEFILENAME\nA\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeMarlevoProgram program_port;
    CMarlevoOpe engine({profile_, file_system_, ambrel_, collator_}, &window_,
                       MarlevoOpeCadPorts{cad_, program_port, other_windows_, clock_, loop_,
                                          processes_, resources_, editor_, program_folder_});
    const test_support::TempFolder temp;
    std::vector<CFolderDisp> tables;
    for (std::size_t i = 0; i < c.tables.size(); ++i) {
      const std::string folder = temp.MakeFolder("t" + std::to_string(i));
      if (c.tables[i] != "<missing>") {
        temp.WriteFile("t" + std::to_string(i) + test_support::NativePath("/Material.txt"),
                       c.tables[i]);
      }
      tables.push_back({"Material.txt", folder + test_support::NativePath("/"), "", {}});
    }
    const CMaterialTables::MergeResult result = engine.MergeMaterialTables(tables);
    EXPECT_EQ(result.ok, c.ok);
    EXPECT_EQ(result.path, Merged());
    EXPECT_EQ(ReadFile(Merged()), c.merged);
    EXPECT_EQ(program_port.messages,
              c.ok ? std::vector<int>{} : std::vector<int>{messages::kMaterialFormatDiffers});
  }
}

TEST_F(MaterialTablesTest, HeaderKeywordFollowsTheInterfaceLanguage) {
  resources_.SetOwnModule(resources::TessaroModule(resources::kJapanese));
  // Under the Japanese module the English keyword is plain data, so these two tables fit together.
  // The escaped line further down counts as the header instead and is refused after a data table.
  const std::vector<CFolderDisp> tables{Table("a/Material.txt", "A\n"),
                                        Table("b/Material.txt", "FILENAME\n")};
  EXPECT_TRUE(engine_.MergeMaterialTables(tables).ok);
  const std::vector<CFolderDisp> japanese{Table("c/Material.txt", "A\n"),
                                          Table("d/Material.txt",
                                                "\xE3\x83\x95\xE3\x82\xA1\xE3\x82"
                                                "\xA4\xE3\x83\xAB\xE5\x90\x8D\n")};
  EXPECT_FALSE(engine_.MergeMaterialTables(japanese).ok);
}

TEST_F(MaterialTablesTest, MergedTableIsRebuiltAndAnUndeletableOneFails) {
  temp_.WriteFile("program/Material2.txt", "old contents\n");
  const std::vector<CFolderDisp> tables{Table("a/Material.txt", "A\n")};
  EXPECT_TRUE(engine_.MergeMaterialTables(tables).ok);
  EXPECT_EQ(ReadFile(Merged()), "A\n");

  // The file has to go before a folder can take its name. The folder then blocks the rebuilding,
  // which fails the merge without a message, unlike a format difference.
  std::filesystem::remove(Merged());
  temp_.MakeFolder("program/Material2.txt");
  const CMaterialTables::MergeResult result = engine_.MergeMaterialTables(tables);
  EXPECT_FALSE(result.ok);
  EXPECT_TRUE(program_.messages.empty());
}

TEST_F(MaterialTablesTest, FolderTableOfAPerFolderRun) {
  const std::string folder = temp_.MakeFolder("f");
  EXPECT_EQ(engine_.FindFolderMaterialTable(folder), "");
  temp_.WriteFile("program/Material.txt");
  // The program folder's table does not count here, unlike in FindMaterialTable; the product
  // folder's is the fallback until the folder has its own.
  EXPECT_EQ(engine_.FindFolderMaterialTable(folder), "");
  const std::string base_table = temp_.WriteFile("product/Material.txt");
  EXPECT_EQ(engine_.FindFolderMaterialTable(folder), base_table);
  const std::string own = temp_.WriteFile("f/Material.txt");
  EXPECT_EQ(engine_.FindFolderMaterialTable(folder), own);
  EXPECT_EQ(engine_.FindFolderMaterialTable(""), base_table);
}

TEST_F(MaterialTablesTest, OpenStartsTheEditorOnEveryTableFoundBelow) {
  UseTarget();
  window_.checks[ids::kSubFolder] = true;
  const std::vector<CFolderDisp> tables{Table("target/Material.txt", ""),
                                        Table("target/my dir/Material.txt", "")};
  engine_.OpenMaterialTables(tables);
  ASSERT_EQ(processes_.StartedProcesses().size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(processes_.StartedProcesses()[i].executable, "editor");
    EXPECT_EQ(processes_.StartedProcesses()[i].arguments,
              (std::vector<std::string>{
                  "--new", tables[i].folder + test_support::NativePath("/Material.txt")}));
    EXPECT_EQ(processes_.StartedProcesses()[i].show, platform::ShowState::kNormal);
  }
  EXPECT_EQ(engine_.MaterialTablePath(), "");
}

TEST_F(MaterialTablesTest, OpenChoosesTheTargetsTableThenTheProgramsAndElseMakesOne) {
  const std::string target = UseTarget();
  engine_.OpenMaterialTables({});
  const std::string made = program_folder_ + test_support::NativePath("/Material.txt");
  EXPECT_TRUE(file_system_.Exists(made));
  EXPECT_EQ(engine_.MaterialTablePath(), made);
  temp_.WriteFile("target/Material.txt");
  engine_.OpenMaterialTables({});
  EXPECT_EQ(engine_.MaterialTablePath(), target + test_support::NativePath("/Material.txt"));
  ASSERT_EQ(processes_.StartedProcesses().size(), 2u);
  EXPECT_EQ(processes_.StartedProcesses()[0].arguments, (std::vector<std::string>{"--new", made}));
  EXPECT_EQ(
      processes_.StartedProcesses()[1].arguments,
      (std::vector<std::string>{"--new", target + test_support::NativePath("/Material.txt")}));
  EXPECT_TRUE(program_.messages.empty());
}

TEST_F(MaterialTablesTest, OpenWithoutTargetFolderOpensNothing) {
  engine_.OpenMaterialTables({});
  EXPECT_TRUE(processes_.StartedProcesses().empty());
}

TEST_F(MaterialTablesTest, OpenReportsATableThatCannotBeMade) {
  UseTarget();
  FakeMarlevoProgram program_port;
  CMarlevoOpe engine(
      {profile_, file_system_, ambrel_, collator_}, &window_,
      MarlevoOpeCadPorts{cad_, program_port, other_windows_, clock_, loop_, processes_, resources_,
                         editor_, temp_.PathOf("no such folder")});
  // The program folder given above does not exist, so the new table cannot be written; the message
  // takes the place of the editor.
  engine.OpenMaterialTables({});
  EXPECT_EQ(program_port.messages, std::vector<int>{messages::kMaterialTableNotMade});
  EXPECT_TRUE(processes_.StartedProcesses().empty());
}

TEST(TextEditorTest, VisualThenEditorThenTheDesktopOpener) {
  // VISUAL goes before EDITOR, and a VISUAL that is unset, empty or blank passes on to it; with
  // neither, xdg-open is used. The value is split at blanks without shell rules, so the semicolon
  // in the last case stays part of the program name.
  const struct {
    std::optional<std::string> visual;
    std::optional<std::string> editor;
    TextEditorCommand expected;
  } cases[] = {
      {"gedit", "vi", {"gedit", {}}},
      {std::nullopt, "code --wait", {"code", {"--wait"}}},
      {"  \t", "kate", {"kate", {}}},
      {"", std::nullopt, {"xdg-open", {}}},
      {std::nullopt, std::nullopt, {"xdg-open", {}}},
      {"/opt/ed;rm -rf x", std::nullopt, {"/opt/ed;rm", {"-rf", "x"}}},
  };
  for (const auto& c : cases) {
    const TextEditorCommand command =
        DesktopTextEditor([&](const std::string& name) -> std::optional<std::string> {
          return name == "VISUAL" ? c.visual : name == "EDITOR" ? c.editor : std::nullopt;
        });
    EXPECT_EQ(command, c.expected);
  }
}

TEST(TextEditorTest, ThePathIsOneArgument) {
  test_support::FakeProcesses processes;
  // The path has blanks, quotes and "$(x)" in it and must arrive unchanged as the single argument,
  // with nothing split or expanded.
  EXPECT_TRUE(OpenInTextEditor(processes, {"xdg-open", {}}, "/a b/$(x) 'c'/Material.txt"));
  ASSERT_EQ(processes.StartedProcesses().size(), 1u);
  EXPECT_EQ(processes.StartedProcesses()[0].executable, "xdg-open");
  EXPECT_EQ(processes.StartedProcesses()[0].arguments,
            std::vector<std::string>{"/a b/$(x) 'c'/Material.txt"});
}

}  // namespace
