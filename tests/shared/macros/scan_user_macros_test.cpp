#include "shared/macros/scan_user_macros.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/collation.h"
#include "platform/paths.h"
#include "shared/macros/macro_texts.h"
#include "tests/support/native_file_system.h"
#include "tests/support/native_path.h"
#include "tests/support/temp_folder.h"

namespace {

// Sorts the names so that comparisons do not depend on the order in which the folder was listed.
std::vector<std::string> NamesOf(const CMacroGroup& group) {
  std::vector<std::string> names;
  for (const CMacroDisp& macro : group.MacroList()) {
    names.push_back(macro.Name());
  }
  std::sort(names.begin(), names.end());
  return names;
}

class ScanUserMacrosTest : public ::testing::Test {
 protected:
  test_support::TempFolder temp_;
  test_support::NativeFileSystem file_system_;
  platform::Collator collator_{1033};
  // Built from temp_, so temp_ has to stay declared above it. The folder does not exist until a
  // test writes something into it.
  std::string folder_ = UserMacroFolder(temp_.Path());
};

TEST_F(ScanUserMacrosTest, FolderIsUserMacrosUnderTheProductFolder) {
  using test_support::NativePath;
  EXPECT_EQ(UserMacroFolder(NativePath("/opt/korvane")), NativePath("/opt/korvane/UserMacros"));
  EXPECT_EQ(UserMacroFolder(NativePath("/opt/korvane/")), NativePath("/opt/korvane/UserMacros"));
}

TEST_F(ScanUserMacrosTest, OnlyFilesEndingInSwpAreMacros) {
  temp_.WriteFile("UserMacros/A.swp");
  temp_.WriteFile("UserMacros/b.SWP");
  temp_.WriteFile("UserMacros/c.txt");
  temp_.WriteFile("UserMacros/x.y.swp");
  temp_.WriteFile("UserMacros/noext");
  temp_.WriteFile("UserMacros/e.swp.bak");
  temp_.WriteFile("UserMacros/f.swpx");
  temp_.MakeFolder("UserMacros/d.swp");
  const auto macros = FindUserMacros(file_system_, folder_);
  ASSERT_TRUE(macros.has_value());
  std::vector<std::string> names;
  for (const CMacroDisp& macro : *macros) {
    names.push_back(macro.Name());
    EXPECT_EQ(macro.Path(), platform::JoinPath(folder_, macro.Name() + "." +
                                                            (macro.Name() == "b" ? "SWP" : "swp")));
    EXPECT_FALSE(macro.IsOn());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"A", "b", "x.y"}));
}

TEST_F(ScanUserMacrosTest, MissingFolderCannotBeListed) {
  EXPECT_FALSE(FindUserMacros(file_system_, folder_).has_value());
  EXPECT_FALSE(FindUserMacros(file_system_, "").has_value());
  // A plain file in the folder's place is refused just like a missing folder.
  temp_.WriteFile("UserMacros");
  EXPECT_FALSE(FindUserMacros(file_system_, folder_).has_value());
}

TEST_F(ScanUserMacrosTest, UnfoldScanCreatesSixGroupsWithEveryMacro) {
  temp_.WriteFile("UserMacros/A.swp");
  temp_.WriteFile("UserMacros/B.swp");
  std::vector<CMacroGroup> groups;
  ASSERT_TRUE(ScanUserMacros(file_system_, collator_, folder_, UnfoldMacroTimings(), groups));
  ASSERT_EQ(groups.size(), 6u);
  for (std::size_t i = 0; i < groups.size(); ++i) {
    EXPECT_EQ(groups[i].Timing(), static_cast<int>(i));
    EXPECT_EQ(NamesOf(groups[i]), (std::vector<std::string>{"A", "B"}));
  }
}

TEST_F(ScanUserMacrosTest, UnfoldRescanKeepsChoicesAndAppendsNewMacros) {
  temp_.WriteFile("UserMacros/A.swp");
  temp_.WriteFile("UserMacros/B.swp");
  temp_.WriteFile("UserMacros/C.swp");
  std::vector<CMacroGroup> groups;
  ASSERT_TRUE(ScanUserMacros(file_system_, collator_, folder_, UnfoldMacroTimings(), groups));
  ApplyMacroOrder(groups[2], "C,B,A", collator_);
  ApplyMacroOnOff(groups[2], "B", collator_);

  std::filesystem::remove(temp_.PathOf("UserMacros/A.swp"));
  temp_.WriteFile("UserMacros/D.swp");
  temp_.WriteFile("UserMacros/b.SWP");
  ASSERT_TRUE(ScanUserMacros(file_system_, collator_, folder_, UnfoldMacroTimings(), groups));
  ASSERT_EQ(groups.size(), 6u);
  // The deleted macro stays, the new one comes last and off, a case twin of B is no new macro.
  EXPECT_EQ(MacroOrderText(groups[2]), "C,B,A,D");
  EXPECT_EQ(MacroOnOffText(groups[2]), "B");
  EXPECT_EQ(groups[2].MacroList().back().Path(), platform::JoinPath(folder_, "D.swp"));
}

TEST_F(ScanUserMacrosTest, UnfoldScanOfAMissingFolderStillGivesTheGroups) {
  std::vector<CMacroGroup> groups;
  EXPECT_FALSE(ScanUserMacros(file_system_, collator_, folder_, UnfoldMacroTimings(), groups));
  ASSERT_EQ(groups.size(), 6u);
  EXPECT_TRUE(groups[0].MacroList().empty());

  // This macro has no file behind it. The failing scan must still leave it in its group and
  // switched on.
  groups[1].Append(CMacroDisp("Kept", "/old/Kept.swp", true));
  EXPECT_FALSE(ScanUserMacros(file_system_, collator_, folder_, UnfoldMacroTimings(), groups));
  EXPECT_EQ(MacroOnOffText(groups[1]), "Kept");
}

TEST_F(ScanUserMacrosTest, ParametricScanBuildsFourNewGroupsEachTime) {
  temp_.WriteFile("UserMacros/A.swp");
  auto groups = ScanUserMacrosAfresh(file_system_, folder_, ParametricMacroTimings());
  ASSERT_TRUE(groups.has_value());
  ASSERT_EQ(groups->size(), 4u);
  for (const CMacroGroup& group : *groups) {
    EXPECT_EQ(NamesOf(group), std::vector<std::string>{"A"});
  }
  temp_.WriteFile("UserMacros/B.swp");
  groups = ScanUserMacrosAfresh(file_system_, folder_, ParametricMacroTimings());
  ASSERT_TRUE(groups.has_value());
  // A is listed once, not twice: the second scan starts from empty groups and does not add to the
  // first result.
  EXPECT_EQ(NamesOf((*groups)[3]), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ((*groups)[3].Timing(), 3);

  // A folder that cannot be listed gives no groups here, whereas the merging scan still fills in
  // its six.
  EXPECT_FALSE(ScanUserMacrosAfresh(file_system_, temp_.PathOf("none"), ParametricMacroTimings()));
}

}  // namespace
