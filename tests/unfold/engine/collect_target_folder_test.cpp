#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "shared/cad/value_text.h"
#include "tests/support/native_path.h"
#include "tests/unfold/engine/gateway_fixture.h"
#include "unfold/engine/marlevo_control_ids.h"
#include "unfold/engine/marlevo_string_ids.h"
#include "unfold/engine/target_collection.h"

namespace {

namespace ids = marlevo_ids;

// The collection as the target list makes it: the engine reads the window's settings, and the
// collection runs on them, asking the add-in for configuration names through the engine.
class CollectTargetFolderTest : public GatewayFixture {
 protected:
  // A target folder "target" as the current target folder.
  std::string UseTarget() {
    const std::string target = temp_.MakeFolder("target");
    // Adding to the history is what makes a folder current, so a test can change the target by
    // adding another one.
    window_.AddToFolderHistory(target);
    return target;
  }

  // Collects into files_ and tables_, each replaced only when the collection gives it; false
  // when the collection gave nothing.
  bool Collect(const ConfigurationExpansion& expand) {
    // The settings are read again on each call, so a check box changed between two calls takes
    // effect in the second.
    std::optional<CTargetCollection> found =
        CollectTargetFiles(engine_.TargetCollectionSettings(), file_system_, expand);
    if (!found) {
      return false;
    }
    if (found->files) {
      files_ = std::move(*found->files);
    }
    if (found->tables) {
      tables_ = std::move(*found->tables);
    }
    return true;
  }
  bool Collect() {
    // The callback fills in the records through the reference. When it returns false, the
    // collection gives nothing.
    return Collect(
        [this](std::vector<CFolderDisp>& records) { return engine_.QueryConfigurations(records); });
  }

  std::vector<CFolderDisp> files_;
  std::vector<CFolderDisp> tables_;
};

TEST_F(CollectTargetFolderTest, PartWithThreeConfigurationsGivesThreeNames) {
  const std::string target = UseTarget();
  const std::string part = temp_.WriteFile("target/a.sldprt", "x");
  temp_.WriteFile("target/b.sldprt", "x");
  // The add-in reads a part's configuration names from the side file beside it.
  temp_.WriteFile("target/a.sldprt.configs", "Default\nLong\nShort\n");
  window_.checks[ids::kSolidWorksPart] = true;
  window_.checks[ids::kConfiguration] = true;

  ASSERT_TRUE(Collect());
  ASSERT_EQ(files_.size(), 2u);
  const CFolderDisp& a = files_[0].file_name == "a.sldprt" ? files_[0] : files_[1];
  const CFolderDisp& b = files_[0].file_name == "a.sldprt" ? files_[1] : files_[0];
  EXPECT_EQ(a.configuration_names, (std::vector<std::string>{"Default", "Long", "Short"}));
  EXPECT_TRUE(b.configuration_names.empty());
  EXPECT_EQ(cad_.CallCount("UnfoldBatchService.GetConfigurationCount"), 2);
  const std::vector<std::string> lines = ServiceLines();
  const auto asked = std::find(
      lines.begin(), lines.end(),
      "UnfoldBatchService.GetConfigurationCount(" + cad::ValueText(cad::BStr(part)) + ")");
  ASSERT_NE(asked, lines.end());
  EXPECT_EQ(std::vector<std::string>(asked + 1, asked + 4),
            (std::vector<std::string>{"UnfoldBatchService.GetConfigurationName(0)",
                                      "UnfoldBatchService.GetConfigurationName(1)",
                                      "UnfoldBatchService.GetConfigurationName(2)"}));
}

TEST_F(CollectTargetFolderTest, ConfigurationsAreNotAskedWhenSwitchedOff) {
  UseTarget();
  temp_.WriteFile("target/a.sldprt", "x");
  window_.checks[ids::kSolidWorksPart] = true;
  ASSERT_TRUE(Collect());
  EXPECT_EQ(files_.size(), 1u);
  EXPECT_TRUE(cad_.Lines().empty());
  EXPECT_EQ(cad_.CallCount("CadConnector.GetRunningCad"), 0);
}

TEST_F(CollectTargetFolderTest, UnreachableAddInFailsTheCollectionWithConfigurations) {
  UseTarget();
  temp_.WriteFile("target/a.sldprt", "x");
  window_.checks[ids::kSolidWorksPart] = true;
  window_.checks[ids::kConfiguration] = true;
  cad_.SimulateNoAddIn();
  // The file itself was found, but a failed query costs the whole collection. The user gets one
  // message, and the program is asked to end once.
  EXPECT_FALSE(Collect());
  EXPECT_EQ(program_.messages, std::vector<int>{marlevo_strings::kCadNotRunning});
  EXPECT_EQ(program_.end_program_calls, 1);
}

TEST_F(CollectTargetFolderTest, TheQueryCanBeMadeElsewhere) {
  UseTarget();
  temp_.WriteFile("target/a.sldprt", "x");
  window_.checks[ids::kSolidWorksPart] = true;
  window_.checks[ids::kConfiguration] = true;
  int asked = 0;
  EXPECT_FALSE(Collect([&](std::vector<CFolderDisp>& r) {
    asked = static_cast<int>(r.size());
    return false;
  }));
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(cad_.Lines().empty());
  EXPECT_EQ(cad_.CallCount("CadConnector.GetRunningCad"), 0);
}

TEST_F(CollectTargetFolderTest, SubFoldersAlsoCollectTheMaterialTables) {
  const std::string target = UseTarget();
  temp_.WriteFile("target/Material.txt");
  temp_.WriteFile("target/a/Material.txt");
  temp_.WriteFile("target/a/b.igs", "x");
  window_.checks[ids::kIges] = true;
  window_.checks[ids::kSubFolder] = true;
  tables_.push_back({"old.txt", "/old", "", {}});
  ASSERT_TRUE(Collect());
  ASSERT_EQ(files_.size(), 1u);
  EXPECT_EQ(files_[0].folder, target + test_support::NativePath("/a"));
  ASSERT_EQ(tables_.size(), 2u);
  std::vector<std::string> folders{tables_[0].folder, tables_[1].folder};
  std::sort(folders.begin(), folders.end());
  EXPECT_EQ(folders, (std::vector<std::string>{target, target + test_support::NativePath("/a")}));
}

TEST_F(CollectTargetFolderTest, FailuresKeepThePreviousCollection) {
  const std::vector<CFolderDisp> previous{{"kept.igs", "/x", "", {}}};
  // No target folder.
  files_ = previous;
  // UseTarget has not been called yet, so there is no folder to search.
  EXPECT_FALSE(Collect());
  EXPECT_EQ(files_, previous);
  // "User Specifcation" on with no text.
  UseTarget();
  window_.checks[ids::kUserDefine] = true;
  window_.texts[ids::kUserDefineExt] = "";
  EXPECT_FALSE(Collect());
  EXPECT_EQ(files_, previous);
  // A target folder that has gone.
  window_.checks[ids::kUserDefine] = false;
  window_.AddToFolderHistory(temp_.PathOf("gone"));
  // True, unlike the two failures above: the collection gave a result, but one without a file
  // list, so files_ stays as it was.
  EXPECT_TRUE(Collect());
  EXPECT_EQ(files_, previous);
}

TEST_F(CollectTargetFolderTest, EngineTakesSubFoldersAndIgesSizeFromItsSettings) {
  const std::string target = UseTarget();
  temp_.WriteFile("target/empty.igs");
  temp_.WriteFile("target/notes.txt", "x");
  temp_.WriteFile("target/b/empty.igs");
  window_.checks[ids::kIges] = true;
  // Empty IGES files are left out while ChkSizeIGES is on (its default).
  ASSERT_TRUE(Collect());
  EXPECT_TRUE(files_.empty());
  window_.checks[ids::kSubFolder] = true;
  EXPECT_TRUE(engine_.TargetCollectionSettings().options.sub_folder);
  ASSERT_TRUE(Collect());
  EXPECT_TRUE(files_.empty());
  // A file without an "Options" section turns the size check off.
  temp_.WriteFile("target/Parameter.ini", "[Setting]\n");
  engine_.LoadOptions(target + test_support::NativePath("/Parameter.ini"));
  ASSERT_TRUE(Collect());
  std::vector<std::string> folders;
  for (const CFolderDisp& file : files_) {
    EXPECT_EQ(file.file_name, "empty.igs");
    folders.push_back(file.folder);
  }
  std::sort(folders.begin(), folders.end());
  EXPECT_EQ(folders, (std::vector<std::string>{target, target + test_support::NativePath("/b")}));
}

// Mode and value are taken from the window at each call, with nothing to reload in between. The
// second value starts with an empty piece, which every name contains.
TEST_F(CollectTargetFolderTest, TargetFilterReadsTheWindowsOption) {
  window_.mode = TargetMode::kExclude;
  window_.texts[ids::kTargetValue] = "abc;";
  EXPECT_FALSE(engine_.MatchesTargetFilter("XABCY.igs"));
  window_.mode = TargetMode::kInclude;
  window_.texts[ids::kTargetValue] = ";abc";
  EXPECT_TRUE(engine_.MatchesTargetFilter("other.igs"));
}

TEST_F(CollectTargetFolderTest, RequestedFilesAreKeptByTheirOwnFoldersSettings) {
  const std::string a = temp_.MakeFolder("a");
  const std::string b = temp_.MakeFolder("b");
  temp_.WriteFile("a/Parameter.ini", "[Setting]\nIGES=0\nUserDefine=1\nUserDefineExt=prt.*\n");
  temp_.WriteFile("product/Parameter.ini", "[Setting]\nIGES=1\n");
  const std::vector<std::string> requested{
      b + test_support::NativePath("/c.igs"), a + test_support::NativePath("/a.prt.3"),
      a + test_support::NativePath("/b.igs"), a + test_support::NativePath("/x.stp"),
      b + test_support::NativePath("/d.PRT.7")};
  EXPECT_EQ(engine_.FilterRequestedFiles(requested),
            (std::vector<std::string>{b + test_support::NativePath("/c.igs"),
                                      a + test_support::NativePath("/a.prt.3"),
                                      b + test_support::NativePath("/d.PRT.7")}));
  // The window shows the settings of the last file's folder.
  EXPECT_TRUE(window_.IsChecked(ids::kIges));
}

}  // namespace
