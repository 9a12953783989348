// The write probe of the target folder, on real files.

#include "unfold/window/folder_write_probe.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/posix/posix_file_system.h"
#include "tests/support/temp_folder.h"

namespace {

// Gives each test a temporary folder of its own and the real POSIX file system, so the probe's
// writing and removing happen on disk.
class FolderWriteProbeTest : public ::testing::Test {
 protected:
  test_support::TempFolder temp_;
  platform::PosixFileSystem file_system_;
};

TEST_F(FolderWriteProbeTest, WritableFolderPassesAndKeepsNoProbe) {
  const std::string folder = temp_.MakeFolder("t");
  EXPECT_TRUE(IsFolderWritable(file_system_, folder));
  // The probe writes under this name inside the folder and must remove its file again.
  EXPECT_FALSE(file_system_.Exists(temp_.PathOf("t/Tessarro.ini")));
}

TEST_F(FolderWriteProbeTest, MissingFolderFails) {
  // The path is only put together here; the folder is not created.
  EXPECT_FALSE(IsFolderWritable(file_system_, temp_.PathOf("missing")));
}

TEST_F(FolderWriteProbeTest, AProbeFileAlreadyThereIsKeptAsItWas) {
  const std::string folder = temp_.MakeFolder("t");
  // A file that already has the probe's name must survive with its content unchanged.
  temp_.WriteFile("t/Tessarro.ini", "[Mine]\nKey=Value\n");
  EXPECT_TRUE(IsFolderWritable(file_system_, folder));
  EXPECT_EQ(file_system_.ReadWholeFile(temp_.PathOf("t/Tessarro.ini")),
            std::string("[Mine]\nKey=Value\n"));
}

}  // namespace
