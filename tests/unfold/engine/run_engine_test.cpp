#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "shared/cad/variant.h"
#include "tests/support/native_path.h"
#include "tests/unfold/engine/run_fixture.h"
#include "unfold/engine/marlevo_control_ids.h"

namespace {

namespace ids = marlevo_ids;
using Lines = std::vector<std::string>;

}  // namespace

// The run operations as the engine offers them to its window.
class RunEngineTest : public RunFixture {
 protected:
  MarlevoOpeCadPorts CadPorts() {
    return {cad_,       program_,       other_windows_,
            clock_,     loop_,          processes_,
            resources_, {"editor", {}}, temp_.MakeFolder("program")};
  }

  // Unlike the fixture's engine_, this one is given ports as its third argument. Both work on the
  // same window_, so a test sets the window up once for either.
  CMarlevoOpe cad_engine_{{profile_, file_system_, ambrel_, collator_}, &window_, CadPorts()};
};

TEST_F(RunEngineTest, TargetRunTakesTheTableFoundForIt) {
  const std::string target = FolderWith("t", {"x.igs", "Material.txt"});
  SetTarget(target);
  window_.SetChecked(ids::kSetMaterial, true);
  ASSERT_TRUE(cad_engine_.FindMaterialTable({}));

  EXPECT_TRUE(cad_engine_.RunBatch({target + test_support::NativePath("/x.igs")}, {""}, false));

  const Lines lines = ServiceLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "UnfoldBatchService.SetMaterialNameSources([], \"<tmp>/t/Material.txt\", "
                      "\"Material Name\", \"SPC\")"),
            lines.end());
  EXPECT_EQ(cad_engine_.GetKnownLogFolder(), temp_.PathOf("logs"));
}

TEST_F(RunEngineTest, NoBatchUsesTheKnownLogFolderAndTheFixedSaveFolder) {
  const std::string target = FolderWith("t", {"x.igs", "y.igs"});
  const std::string save = temp_.MakeFolder("save");
  temp_.WriteFile("save/y_log.htm");
  window_.SetChecked(ids::kSaveFolder, true);
  window_.SetText(ids::kSaveFolderName, save);
  const std::vector<NotBatchedRow> rows = {{target, "x.igs", false}, {target, "y.igs", true}};

  EXPECT_EQ(cad_engine_.NotBatchedChecks(rows), std::vector<bool>({true, false}));

  SetTarget(target);
  temp_.WriteFile("logs/x_log.htm");
  ASSERT_TRUE(cad_engine_.RunBatch({target + test_support::NativePath("/x.igs")}, {""}, false));

  // Now only the run's log folder counts.
  EXPECT_EQ(cad_engine_.NotBatchedChecks({{target, "x.igs", true}, {target, "y.igs", true}}),
            std::vector<bool>({false, true}));
}

TEST_F(RunEngineTest, EngineWithoutCadPortsRunsNothing) {
  const std::string target = FolderWith("t", {"x.igs"});
  SetTarget(target);

  EXPECT_FALSE(engine_.RunBatch({target + test_support::NativePath("/x.igs")}, {""}, false));

  EXPECT_TRUE(Journal().empty());
  EXPECT_EQ(cad_.CallCount("CadConnector.GetRunningCad"), 0);
  EXPECT_EQ(engine_.GetKnownLogFolder(), std::nullopt);
  engine_.MinimizeLogViewer();
}

TEST_F(RunEngineTest, CheckSaveFolderRefusesOnlyAMissingFixedFolder) {
  struct Case {
    const char* name;
    bool fixed;
    std::string text;
    bool result;
  };
  const std::string folder = temp_.MakeFolder("save");
  const std::string file = temp_.WriteFile("file.txt", "x");
  const Case cases[] = {
      {"not fixed", false, "/missing", true},
      {"folder", true, folder, true},
      {"file", true, file, true},
      {"missing", true, temp_.PathOf("missing"), false},
      {"empty", true, "", false},
  };
  // The text is looked at only when the switch is on, so a missing path passes while it is off. An
  // existing plain file passes as well as a folder.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window_.SetChecked(ids::kSaveFolder, c.fixed);
    window_.SetText(ids::kSaveFolderName, c.text);

    EXPECT_EQ(engine_.CheckSaveFolder(), c.result);
  }
  CMarlevoOpe windowless{{profile_, file_system_, ambrel_, collator_}, nullptr};
  EXPECT_FALSE(windowless.CheckSaveFolder());
}

TEST_F(RunEngineTest, RequestedFilesGoToTheWindowAsTexts) {
  const cad::Variant list = cad::Variant::FromArray({
      cad::Variant::FromText(cad::BStr("/a/x.igs")),
      cad::Variant::FromInt32(7),
      cad::Variant::FromText(cad::BStr("/b/y.stp")),
  });

  // The number 7 in the list is dropped and the two texts keep their order, so the window gets one
  // request of two paths.
  engine_.RunRequestedFiles(list);

  EXPECT_EQ(window_.requested, std::vector<Lines>({{"/a/x.igs", "/b/y.stp"}}));
  CMarlevoOpe windowless{{profile_, file_system_, ambrel_, collator_}, nullptr};
  windowless.RunRequestedFiles(list);
}
