/*
 * Runs Win32FileSystem against real files in a temporary folder, covering kind and size queries,
 * whole-file reads and appends, time conversion and wildcard listing. The fixture gives each test
 * a new folder and a new adapter, so the tests share no files and do not depend on their order.
 * The expectations also fix how failure is told: a size, content or time that cannot be given is
 * nullopt, an action that cannot be done is false, and a search in a missing folder is an empty
 * list.
 */
#include "platform/win32/win32_file_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace platform {
namespace {

std::vector<std::string> SortedNames(const std::vector<FileEntry>& entries) {
  std::vector<std::string> names;
  for (const FileEntry& entry : entries) {
    if (entry.name != "." && entry.name != "..")
      names.push_back(entry.name);
  }
  // Sorting makes the result independent of the order of the search. Strings compare by unsigned
  // bytes, so '~' (0x7E) comes after the ASCII letters and a UTF-8 name starting with 0xE9 after
  // that; the expected lists must be written in this order.
  std::sort(names.begin(), names.end());
  return names;
}

class Win32FileSystemTest : public ::testing::Test {
 protected:
  test_support::TempFolder folder_;
  Win32FileSystem file_system_;
};

TEST_F(Win32FileSystemTest, TellsFilesFoldersAndMissingPaths) {
  const std::string file = folder_.WriteFile("a.txt", "abc");
  const std::string sub = folder_.MakeFolder("sub");
  EXPECT_TRUE(file_system_.Exists(file));
  EXPECT_FALSE(file_system_.IsDirectory(file));
  EXPECT_TRUE(file_system_.IsDirectory(sub));
  EXPECT_FALSE(file_system_.Exists(folder_.PathOf("missing")));
  EXPECT_FALSE(file_system_.Exists(""));
  EXPECT_EQ(file_system_.Size(file), 3u);
  EXPECT_EQ(file_system_.Size(sub), std::nullopt);
  EXPECT_EQ(file_system_.Size(folder_.PathOf("missing")), std::nullopt);
}

TEST_F(Win32FileSystemTest, WritesReadsAndDeletesFilesOnly) {
  const std::string file = folder_.PathOf("log.txt");
  EXPECT_EQ(file_system_.ReadWholeFile(file), std::nullopt);
  // The length is passed because a plain literal would end at the NUL. This append also has to
  // create the file; 3 and then 3 more bytes must come back as the same 6, with the NUL and the CR
  // LF untouched.
  ASSERT_TRUE(file_system_.AppendBytes(file, std::string("a\0b", 3)));
  ASSERT_TRUE(file_system_.AppendBytes(file, "\r\nc"));
  EXPECT_EQ(file_system_.ReadWholeFile(file), std::string("a\0b\r\nc", 6));
  // Creating over an existing file empties it. It then reads as "", which callers can tell from
  // the nullopt of a file that cannot be read.
  ASSERT_TRUE(file_system_.CreateEmptyFile(file));
  EXPECT_EQ(file_system_.ReadWholeFile(file), "");
  const std::string sub = folder_.MakeFolder("sub");
  EXPECT_FALSE(file_system_.CreateEmptyFile(sub));
  EXPECT_FALSE(file_system_.DeleteFile(sub));
  EXPECT_EQ(file_system_.ReadWholeFile(sub), std::nullopt);
  EXPECT_TRUE(file_system_.DeleteFile(file));
  EXPECT_FALSE(file_system_.Exists(file));
  EXPECT_FALSE(file_system_.DeleteFile(file));
}

TEST_F(Win32FileSystemTest, KeepsTheWriteTimeAndConvertsItBothWays) {
  const std::string file = folder_.WriteFile("a.txt");
  // File times count units of 100 ns, so the extra 4567 is 0.4567 ms: the file must keep it, while
  // the way through LocalTime loses it.
  constexpr FileTime kTime = 130722591000000000 + 4567;  // 2015-03-31 07:05 UTC
  folder_.SetWriteTime("a.txt", kTime);
  EXPECT_EQ(file_system_.LastWriteTime(file), kTime);
  const std::optional<LocalTime> local = file_system_.FileTimeToLocalTime(kTime);
  ASSERT_TRUE(local.has_value());
  EXPECT_EQ(local->day_of_week, 2);  // a Tuesday in every zone of that hour
  // Back to a file time: the same time, to the millisecond.
  EXPECT_EQ(file_system_.LocalTimeToFileTime(*local), kTime - 4567);
  // April has 30 days and no year has a month 13; such dates are refused, not rolled over into the
  // next month or year.
  EXPECT_EQ(file_system_.LocalTimeToFileTime({2013, 4, 31, 0, 0, 0, 0, 0}), std::nullopt);
  EXPECT_EQ(file_system_.LocalTimeToFileTime({2013, 13, 1, 0, 0, 0, 0, 0}), std::nullopt);
}

// The listing comes from the system's search and is filtered by the project's rules, so the
// names are those the project's matcher chooses, in any script.
TEST_F(Win32FileSystemTest, FindsFilesByTheProjectsWildcardRules) {
  for (const char* name : {"a.IGS", "b.iges", "~$tmp.igs", "d.igs.bak", "e.igsx", "noext", "x.prt",
                           "x.prt.12", "x.sldprt", "\xE9\x83\xA8\xE5\x93\x81.IGS"}) {
    folder_.WriteFile(name, "data");
  }
  // A folder with a matching name, to show that a search returns folders as well as files.
  folder_.MakeFolder("old.igs");
  EXPECT_EQ(
      SortedNames(file_system_.FindFiles(folder_.Path(), "*.igs")),
      (std::vector<std::string>{"a.IGS", "old.igs", "~$tmp.igs", "\xE9\x83\xA8\xE5\x93\x81.IGS"}));
  EXPECT_EQ(SortedNames(file_system_.FindFiles(folder_.Path(), "*.prt.*")),
            (std::vector<std::string>{"x.prt", "x.prt.12"}));
  const std::vector<FileEntry> all = file_system_.FindFiles(folder_.Path(), "*");
  ASSERT_GE(all.size(), 2u);
  EXPECT_EQ(all[0].name, ".");
  EXPECT_EQ(all[1].name, "..");
  EXPECT_TRUE(file_system_.FindFiles(folder_.PathOf("missing"), "*").empty());
  EXPECT_TRUE(file_system_.FindFiles(folder_.Path(), "sub\\*").empty());
  const std::vector<FileEntry> listed = file_system_.ListFolder(folder_.Path());
  // Ten files and the folder old.igs make 11, so ListFolder leaves out the "." and ".." that
  // FindFiles puts first for "*".
  EXPECT_EQ(listed.size(), 11u);
}

}  // namespace
}  // namespace platform
