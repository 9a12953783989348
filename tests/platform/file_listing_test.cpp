// The listing for searches: the same entries as a full search of the folder, with size and
// time read only where asked for, and the local time read with the zone once.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/posix/posix_file_system.h"
#include "tests/support/temp_folder.h"

namespace platform {
namespace {

struct Shown {
  std::string name;
  bool is_directory = false;
  std::uint64_t size = 0;
  FileTime last_write = 0;

  friend bool operator==(const Shown&, const Shown&) = default;
};

// Entries by name, without "." and "..", with size and time only for files.
std::vector<Shown> Shows(const std::vector<FileEntry>& entries) {
  std::vector<Shown> shown;
  for (const FileEntry& entry : entries) {
    if (entry.name == "." || entry.name == "..") {
      continue;
    }
    shown.push_back({entry.name, entry.is_directory, entry.is_directory ? 0 : entry.size,
                     entry.is_directory ? 0 : entry.last_write});
  }
  std::sort(shown.begin(), shown.end(),
            [](const Shown& a, const Shown& b) { return a.name < b.name; });
  return shown;
}

class FileListingTest : public ::testing::Test {
 protected:
  FileListingTest() {
    temp_.WriteFile("a.igs", "abc");
    temp_.WriteFile("empty.stp");
    temp_.WriteFile("sub/inner.sat", "x");
    temp_.MakeFolder("sub.igs");
    temp_.WriteFile("target.x_t", "12345");
    temp_.SetWriteTime("a.igs", 131000000000000000);
    const std::string root = temp_.Path();
    // A link to a file stands for the file; links to folders, broken links and pipes are
    // never listed.
    EXPECT_EQ(symlink((root + "/target.x_t").c_str(), (root + "/link.x_t").c_str()), 0);
    EXPECT_EQ(symlink((root + "/sub").c_str(), (root + "/link_to_folder").c_str()), 0);
    EXPECT_EQ(symlink((root + "/missing").c_str(), (root + "/broken.igs").c_str()), 0);
    EXPECT_EQ(mkfifo((root + "/pipe.igs").c_str(), 0600), 0);
  }

  test_support::TempFolder temp_;
  PosixFileSystem file_system_;
};

TEST_F(FileListingTest, ListsWhatTheFullSearchListsWithDetailsWhereAsked) {
  std::vector<FileEntry> listed = file_system_.ListFolder(temp_.Path());
  std::vector<FileEntry*> files;
  for (FileEntry& entry : listed) {
    if (!entry.is_directory) {
      files.push_back(&entry);
    }
  }
  file_system_.FillDetails(temp_.Path(), files);
  EXPECT_EQ(Shows(listed), Shows(file_system_.FindFiles(temp_.Path(), "*")));
}

TEST_F(FileListingTest, PlainFilesAndFoldersComeWithoutDetailsUntilAsked) {
  std::vector<FileEntry> listed = file_system_.ListFolder(temp_.Path());
  for (FileEntry& entry : listed) {
    // Only the link had to be looked at.
    EXPECT_EQ(entry.details, entry.name == "link.x_t") << entry.name;
  }
  const auto a = std::find_if(listed.begin(), listed.end(),
                              [](const FileEntry& entry) { return entry.name == "a.igs"; });
  const auto gone = std::find_if(listed.begin(), listed.end(),
                                 [](const FileEntry& entry) { return entry.name == "empty.stp"; });
  ASSERT_NE(a, listed.end());
  ASSERT_NE(gone, listed.end());
  // A file removed after the listing gets no details.
  ASSERT_EQ(unlink(temp_.PathOf("empty.stp").c_str()), 0);
  file_system_.FillDetails(temp_.Path(), {&*a, &*gone});
  EXPECT_TRUE(a->details);
  EXPECT_EQ(a->size, 3u);
  EXPECT_EQ(a->last_write, 131000000000000000u);
  EXPECT_FALSE(gone->details);
}

TEST_F(FileListingTest, InOneGoDetailsComeForTheWantedFilesOnly) {
  std::vector<std::string> asked;
  const std::vector<FileEntry> listed =
      file_system_.ListFolderWithDetails(temp_.Path(), [&asked](const FileEntry& entry) {
        asked.push_back(entry.name);
        return entry.name == "a.igs" || entry.name == "sub.igs";
      });
  // Every listed entry is asked about once, in the order of the list.
  std::vector<std::string> names;
  for (const FileEntry& entry : listed) {
    names.push_back(entry.name);
    EXPECT_EQ(entry.details, entry.name == "a.igs" || entry.name == "link.x_t") << entry.name;
  }
  EXPECT_EQ(asked, names);
  const auto a = std::find_if(listed.begin(), listed.end(),
                              [](const FileEntry& entry) { return entry.name == "a.igs"; });
  ASSERT_NE(a, listed.end());
  EXPECT_EQ(a->size, 3u);
  EXPECT_EQ(a->last_write, 131000000000000000u);
  // The same entries as a listing with the details filled in afterwards.
  std::vector<FileEntry> apart = file_system_.ListFolder(temp_.Path());
  std::vector<FileEntry*> files;
  for (FileEntry& entry : apart) {
    if (entry.name == "a.igs") {
      files.push_back(&entry);
    }
  }
  file_system_.FillDetails(temp_.Path(), files);
  EXPECT_EQ(Shows(listed), Shows(apart));
  EXPECT_TRUE(file_system_.ListFolderWithDetails(temp_.PathOf("missing"), {}).empty());
}

TEST_F(FileListingTest, AMissingFolderListsNothing) {
  EXPECT_TRUE(file_system_.ListFolder(temp_.PathOf("missing")).empty());
  EXPECT_TRUE(file_system_.ListFolder("").empty());
}

TEST_F(FileListingTest, TheConversionWithTheZoneReadOnceGivesTheSameLocalTimes) {
  const LocalTimeConverter to_local = file_system_.LocalTimeConversion();
  for (const FileTime time :
       {FileTime{0}, FileTime{131000000000000000}, FileTime{133500000000000000}}) {
    EXPECT_EQ(to_local(time), file_system_.FileTimeToLocalTime(time)) << time;
  }
}

}  // namespace
}  // namespace platform
