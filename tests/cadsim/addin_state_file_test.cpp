#include "cadsim/addin_state_file.h"

#include <gtest/gtest.h>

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

TEST(AddInStateFileTest, NoFolderKeepsMemoryInTheProcess) {
  AddInStateFile file("");
  EXPECT_TRUE(file.Save(AddInMemory{}));
  EXPECT_EQ(file.Load(), AddInMemory{});
}

}  // namespace
}  // namespace cadsim
