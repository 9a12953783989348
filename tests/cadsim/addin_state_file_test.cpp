#include "cadsim/addin_state_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/temp_folder.h"

namespace cadsim {
namespace {

TEST(AddInStateFileTest, RoundTripKeepsOddTexts) {
  test_support::TempFolder folder;
  AddInStateFile file(folder.PathOf("settings"));
  AddInMemory memory;
  memory.unfold.target_folder = "C:\\Work\\a=b";
  memory.unfold.folder_history = {{1, "/one"}, {2, "line\nbreak"}, {10, "back\\slash"}};
  memory.parametric.target_folder = "/p";
  memory.parametric.folder_history = {{0, ""}, {9, "/nine"}};
  ASSERT_TRUE(file.Save(memory));
  EXPECT_EQ(AddInStateFile(folder.PathOf("settings")).Load(), memory);
}

TEST(AddInStateFileTest, MissingOrDamagedFileGivesWhatCanBeRead) {
  test_support::TempFolder folder;
  EXPECT_EQ(AddInStateFile(folder.Path()).Load(), AddInMemory{});
  folder.WriteFile(AddInStateFile::kFileName,
                   "garbage\n"
                   "UnfoldBatchService.History.x=/bad\n"
                   "UnfoldBatchService.History.3=/three\r\n"
                   "Other.TargetFolder=/ignored\n"
                   "ParametricService.TargetFolder=/p\n");
  AddInMemory expected;
  expected.unfold.folder_history[3] = "/three";
  expected.parametric.target_folder = "/p";
  EXPECT_EQ(AddInStateFile(folder.Path()).Load(), expected);
}

// A settings folder that cannot hold the file (its place is taken by a file, as a vanished or
// read-only folder would refuse it): the save is reported as failed, the previous state stays
// and no temporary file is left.
TEST(AddInStateFileTest, AFailedSaveLeavesThePreviousStateAndNoTemporaryFile) {
  test_support::TempFolder folder;
  AddInMemory memory;
  memory.unfold.target_folder = "/kept";
  ASSERT_TRUE(AddInStateFile(folder.PathOf("settings")).Save(memory));
  folder.WriteFile("blocked", "x");
  EXPECT_FALSE(AddInStateFile(folder.PathOf("blocked/settings")).Save(memory));

  // A state file whose place is taken by a folder cannot be replaced either.
  folder.MakeFolder(std::string("taken/") + AddInStateFile::kFileName);
  AddInStateFile taken(folder.PathOf("taken"));
  EXPECT_FALSE(taken.Save(memory));
  for (const auto& entry : std::filesystem::directory_iterator(folder.PathOf("taken"))) {
    EXPECT_EQ(entry.path().filename().string(), AddInStateFile::kFileName);
  }
  for (const auto& entry : std::filesystem::directory_iterator(folder.PathOf("settings"))) {
    EXPECT_EQ(entry.path().filename().string(), AddInStateFile::kFileName);
  }
  EXPECT_EQ(AddInStateFile(folder.PathOf("settings")).Load(), memory);
}

TEST(AddInStateFileTest, NoFolderKeepsMemoryInTheProcess) {
  AddInStateFile file("");
  EXPECT_TRUE(file.Save(AddInMemory{}));
  EXPECT_EQ(file.Load(), AddInMemory{});
}

}  // namespace
}  // namespace cadsim
