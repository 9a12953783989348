// Replacing a file when the disk fails: the old file stays byte for byte, no temporary file
// is left, and the failure is reported. Faults come from steps that fail on purpose, and from
// situations any user can make (a missing folder, a parent that is a file).
#include "platform/file_replace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/ini_profile.h"
#include "tests/support/temp_folder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  return names;
}

enum class Fault { kNone, kFullDisk, kSyncFile, kClose, kRename, kSyncFolder };

// The real steps, except the one that fails as a disk would.
class FaultySteps final : public FileReplaceSteps {
 public:
  explicit FaultySteps(Fault fault) : fault_(fault) {}

  bool Write(std::FILE* file, std::string_view bytes) const override {
    if (fault_ == Fault::kFullDisk) {
      // Half the bytes fit, then the disk is full.
      FileReplaceSteps::Write(file, bytes.substr(0, bytes.size() / 2));
      return false;
    }
    return FileReplaceSteps::Write(file, bytes);
  }
  bool SyncFile(std::FILE* file) const override {
    ++syncs;
    return fault_ != Fault::kSyncFile && FileReplaceSteps::SyncFile(file);
  }
  bool Close(std::FILE* file) const override {
    const bool closed = FileReplaceSteps::Close(file);
    return fault_ != Fault::kClose && closed;
  }
  bool Rename(const fs::path& from, const fs::path& to) const override {
    return fault_ != Fault::kRename && FileReplaceSteps::Rename(from, to);
  }
  bool SyncFolder(const fs::path& folder) const override {
    ++folder_syncs;
    return fault_ != Fault::kSyncFolder && FileReplaceSteps::SyncFolder(folder);
  }

  mutable int syncs = 0;
  mutable int folder_syncs = 0;

 private:
  Fault fault_;
};

TEST(FileReplaceTest, AFailingStepLeavesTheOldFileAndNoTemporaryFile) {
  const struct {
    const char* name;
    Fault fault;
  } cases[] = {
      {"full disk", Fault::kFullDisk},
      {"flush to disk fails", Fault::kSyncFile},
      {"close fails", Fault::kClose},
      {"rename fails", Fault::kRename},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test_support::TempFolder folder;
    const std::string path = folder.WriteFile("Parameter.ini", "[Setting]\r\nTime=15\r\n");
    EXPECT_FALSE(ReplaceFileAtomically(path, "[Setting]\r\nTime=20\r\n", FaultySteps(c.fault)));
    EXPECT_EQ(test_support::ReadBytes(path), "[Setting]\r\nTime=15\r\n");
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"Parameter.ini"});
  }
}

TEST(FileReplaceTest, TheNewFileIsFlushedBeforeTheRenameAndTheFolderAfterIt) {
  test_support::TempFolder folder;
  const std::string path = folder.WriteFile("a.ini", "old");
  const FaultySteps steps(Fault::kNone);
  EXPECT_TRUE(ReplaceFileAtomically(path, "new", steps));
  EXPECT_EQ(test_support::ReadBytes(path), "new");
  EXPECT_EQ(steps.syncs, 1);
  EXPECT_EQ(steps.folder_syncs, 1);
  // A folder that cannot be flushed is reported: the new contents may not survive.
  EXPECT_FALSE(ReplaceFileAtomically(path, "newer", FaultySteps(Fault::kSyncFolder)));
  EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"a.ini"});
}

TEST(FileReplaceTest, APlaceThatCannotHoldTheFileIsReported) {
  test_support::TempFolder folder;
  folder.WriteFile("plain file", "x");
  const std::string paths[] = {
      folder.PathOf("vanished/Parameter.ini"),
      folder.PathOf("plain file/Parameter.ini"),
  };
  for (const std::string& path : paths) {
    EXPECT_FALSE(ReplaceFileAtomically(path, "[a]\r\nb=c\r\n")) << path;
    // The profile writer reports the same places as failures.
    EXPECT_FALSE(IniProfile().WriteString(path, "a", "b", "c")) << path;
  }
  EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"plain file"});
  EXPECT_EQ(test_support::ReadBytes(folder.PathOf("plain file")), "x");
}

}  // namespace
}  // namespace platform
