// Loading the settings of a folder, with the product base folder as the fallback.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/native_path.h"
#include "tests/unfold/engine/engine_fixture.h"
#include "unfold/engine/marlevo_control_ids.h"

namespace {

namespace ids = marlevo_ids;

using FolderParametersTest = EngineFixture;

// Both folders have a file, and the unchecked STEP box proves that the product folder's file is
// not mixed in.
TEST_F(FolderParametersTest, FolderWithItsOwnFileLoadsIt) {
  WriteParameters("job", "[Path]\nTargetPath=x\n[Setting]\nIGES=1\n");
  WriteParameters("product", "[Setting]\nSTEP=1\n");
  ASSERT_TRUE(engine_.LoadFolderParameters(temp_.PathOf("job")));
  EXPECT_TRUE(window_.IsChecked(ids::kIges));
  EXPECT_FALSE(window_.IsChecked(ids::kStep));
  EXPECT_EQ(window_.history, std::vector<std::string>{temp_.PathOf("job")});
}

// The history receives the folder whose file was loaded, not the one that was asked for.
TEST_F(FolderParametersTest, FolderWithoutAFileFallsBackToTheProductFolder) {
  temp_.MakeFolder("job");
  WriteParameters("product", "[Setting]\nSTEP=1\n");
  ASSERT_TRUE(engine_.LoadFolderParameters(temp_.PathOf("job")));
  EXPECT_TRUE(window_.IsChecked(ids::kStep));
  EXPECT_EQ(window_.history, std::vector<std::string>{temp_.PathOf("product")});
}

// The path written in the file points at "job", yet the product folder goes to the front and
// "earlier" stays behind it, which makes two entries.
TEST_F(FolderParametersTest, FallbackFileWithTargetPathStillNamesTheProductFolder) {
  WriteParameters("product", "[Path]\nTargetPath=" + temp_.PathOf("job") + "\n");
  window_.AddToFolderHistory(temp_.PathOf("earlier"));
  ASSERT_TRUE(engine_.LoadFolderParameters(temp_.PathOf("job")));
  ASSERT_FALSE(window_.history.empty());
  EXPECT_EQ(window_.history.front(), temp_.PathOf("product"));
  EXPECT_EQ(window_.history.size(), 2u);
}

// Loading still reports success. The option chk_size_iges staying true shows that no file was
// read, because loading a file without sections turns it off.
TEST_F(FolderParametersTest, NoFileAnywhereOnlyChangesTheTargetFolder) {
  window_.SetChecked(ids::kIges, true);
  ASSERT_TRUE(engine_.LoadFolderParameters(temp_.PathOf("missing")));
  EXPECT_TRUE(window_.IsChecked(ids::kIges));
  EXPECT_TRUE(engine_.Options().chk_size_iges);
  EXPECT_EQ(window_.history, std::vector<std::string>{temp_.PathOf("product")});
}

// An empty product configuration gives no base folder to fall back on, so not even the history
// changes, and the path of the program's ini file is empty. The call still succeeds.
TEST_F(FolderParametersTest, UnknownProductFolderLeavesEverythingAsItIs) {
  platform::Ambrel no_product{platform::ProductConfig{}};
  CMarlevoOpe engine({profile_, file_system_, no_product, collator_}, &window_);
  ASSERT_TRUE(engine.LoadFolderParameters(temp_.PathOf("missing")));
  EXPECT_TRUE(window_.history.empty());
  EXPECT_EQ(engine.GetProgramIniPath(), "");
}

TEST_F(FolderParametersTest, ProgramIniLiesInTheSettingsFolder) {
  EXPECT_EQ(engine_.GetProgramIniPath(),
            temp_.PathOf("settings") + test_support::NativePath("/Tessaro.ini"));
  EXPECT_EQ(engine_.ProductBaseFolder(), temp_.PathOf("product"));
}

}  // namespace
