/*
 * Checks the search of one folder by a wildcard pattern, on real files in a temporary folder.
 * Small helpers reduce the entries found to their names, sort them where the order is not the
 * point, or pick out one entry. The tests cover which names a pattern takes, the order of the
 * results, the details of each entry, links, and folders or patterns that give nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/wildcard.h"
#include "tests/support/native_file_system.h"
#include "tests/support/native_path.h"
#include "tests/support/temp_folder.h"

namespace platform {
namespace {

std::vector<std::string> Names(const std::vector<FileEntry>& entries) {
  std::vector<std::string> names;
  for (const FileEntry& entry : entries) {
    names.push_back(entry.name);
  }
  return names;
}

// Directory order differs between systems, so tests that care only about which names were found
// sort them first.
std::vector<std::string> Sorted(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  return names;
}

// The pointer leads into the given vector and is valid only while that vector lives unchanged. An
// absent name gives nullptr.
const FileEntry* Find(const std::vector<FileEntry>& entries, const std::string& name) {
  for (const FileEntry& entry : entries) {
    if (entry.name == name) {
      return &entry;
    }
  }
  return nullptr;
}

class FindFilesTest : public ::testing::Test {
 protected:
  test_support::TempFolder folder_;
  test_support::NativeFileSystem file_system_;
};

struct PatternCase {
  const char* pattern;
  std::vector<std::string> names;  // sorted, without "." and ".."
};

TEST_F(FindFilesTest, SelectsNamesByPattern) {
  for (const char* name : {"a.IGS", "b.iges", "~$tmp.igs", "d.igs.bak", "e.igsx", "noext", "x.prt",
                           "x.prt.12", "x.prt.b.3", "x.sldprt", "Material.TXT"}) {
    folder_.WriteFile(name, "data");
  }
  // A folder whose name fits is found just like a file.
  folder_.MakeFolder("old.igs");
  // Case is ignored, and the ending must fit in full, so "*.igs" leaves out e.igsx and d.igs.bak.
  // As on Windows, a closing ".*" also fits names without that part: "*.prt.*" takes x.prt and
  // "*.*" takes noext. The lists are in byte order, capitals first and "~" last.
  const PatternCase cases[] = {
      {"*.igs", {"a.IGS", "old.igs", "~$tmp.igs"}},
      {"*.iges", {"b.iges"}},
      {"*.prt.*", {"x.prt", "x.prt.12", "x.prt.b.3"}},
      {"material.txt", {"Material.TXT"}},
      {"*.step", {}},
      {"*.*",
       {"Material.TXT", "a.IGS", "b.iges", "d.igs.bak", "e.igsx", "noext", "old.igs", "x.prt",
        "x.prt.12", "x.prt.b.3", "x.sldprt", "~$tmp.igs"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> names;
    for (const FileEntry& entry : file_system_.FindFiles(folder_.Path(), c.pattern)) {
      // The pattern "*.*" also brings the two dot entries, which have a test of their own.
      if (entry.name != "." && entry.name != "..") {
        names.push_back(entry.name);
      }
    }
    EXPECT_EQ(Sorted(names), c.names) << c.pattern;
  }
}

TEST_F(FindFilesTest, GivesDotEntriesFirstWhenThePatternMatchesThem) {
  folder_.WriteFile("a.igs");
  for (const char* pattern : {"*", "*.*"}) {
    const std::vector<std::string> names = Names(file_system_.FindFiles(folder_.Path(), pattern));
    // An ASSERT, because the lines below index the list and would run past its end if names were
    // missing.
    ASSERT_EQ(names.size(), 3u) << pattern;
    EXPECT_EQ(names[0], ".");
    EXPECT_EQ(names[1], "..");
    EXPECT_EQ(names[2], "a.igs");
  }
  EXPECT_EQ(Names(file_system_.FindFiles(folder_.Path(), "*.igs")),
            std::vector<std::string>{"a.igs"});
  const std::vector<FileEntry> entries = file_system_.FindFiles(folder_.Path(), "*");
  EXPECT_TRUE(entries[0].is_directory);
  EXPECT_TRUE(entries[1].is_directory);
}

TEST_F(FindFilesTest, KeepsTheOrderOfTheDirectory) {
  // 7 and 40 share no factor, so i * 7 % 40 gives each number from 0 to 39 once, in the mixed
  // order 0, 7, 14 and so on.
  for (int i = 0; i < 40; ++i) {
    folder_.WriteFile("f" + std::to_string(i * 7 % 40) + ".stp");
  }
  std::vector<std::string> expected;
  // The standard iterator reads the same unchanged folder, so its order is the one the search must
  // keep without sorting.
  for (const auto& item : std::filesystem::directory_iterator(folder_.Path())) {
    expected.push_back(item.path().filename().string());
  }
  EXPECT_EQ(Names(file_system_.FindFiles(folder_.Path(), "*.stp")), expected);
}

TEST_F(FindFilesTest, ReportsKindSizeAndWriteTime) {
  folder_.WriteFile("part.STP", "12345");
  folder_.MakeFolder("sub.stp");
  constexpr FileTime kTime = 130095940200000000;  // 2013-04-05 00:07 UTC
  // The added 1234567 units are 123.4567 milliseconds, so a time cut to whole seconds or
  // milliseconds would fail.
  folder_.SetWriteTime("part.STP", kTime + 1234567);
  const std::vector<FileEntry> entries = file_system_.FindFiles(folder_.Path(), "*.stp");
  const FileEntry* file = Find(entries, "part.STP");
  const FileEntry* sub = Find(entries, "sub.stp");
  // Stops the test here if an entry is missing, before the pointers are followed.
  ASSERT_NE(file, nullptr);
  ASSERT_NE(sub, nullptr);
  EXPECT_FALSE(file->is_directory);
  EXPECT_EQ(file->size, 5u);
  EXPECT_EQ(file->last_write, kTime + 1234567);
  EXPECT_TRUE(sub->is_directory);
  // A folder reports 0, whatever size the disk gives for it.
  EXPECT_EQ(sub->size, 0u);
}

TEST_F(FindFilesTest, MissingOrWrongFolderGivesNothing) {
  const std::string file = folder_.WriteFile("a.igs");
  EXPECT_TRUE(file_system_.FindFiles(folder_.PathOf("missing"), "*").empty());
  // In turn: a file in place of a folder, an empty folder name, an empty pattern, a pattern with a
  // folder part, and a folder name with a zero byte inside.
  EXPECT_TRUE(file_system_.FindFiles(file, "*").empty());
  EXPECT_TRUE(file_system_.FindFiles("", "*").empty());
  EXPECT_TRUE(file_system_.FindFiles(folder_.Path(), "").empty());
  EXPECT_TRUE(file_system_.FindFiles(folder_.Path(), "sub/*").empty());
  EXPECT_TRUE(file_system_.FindFiles(std::string(folder_.Path()) + '\0' + "x", "*").empty());
}

TEST_F(FindFilesTest, SkipsEntriesThatCannotBeRead) {
  folder_.WriteFile("real.igs", "abc");
  folder_.MakeFolder("sub");
  namespace fs = std::filesystem;
  // The first link is made with the overload that reports an error instead of throwing, to find
  // out whether links can be made here. If not, GTEST_SKIP leaves the test; the later links may
  // then throw.
  std::error_code error;
  fs::create_symlink(folder_.PathOf("gone.igs"), folder_.PathOf("broken.igs"), error);
  if (error)
    GTEST_SKIP() << "this system makes no symbolic links for this user: " << error.message();
  fs::create_symlink(folder_.PathOf("real.igs"), folder_.PathOf("link.igs"));
  // A link to a folder could form a loop for a recursive search.
  fs::create_directory_symlink(folder_.Path(), folder_.PathOf("sub/loop.igs"));
  // The link whose target is gone is dropped, while the link to a file is listed under its own
  // name.
  EXPECT_EQ(Sorted(Names(file_system_.FindFiles(folder_.Path(), "*.igs"))),
            (std::vector<std::string>{"link.igs", "real.igs"}));
  const std::vector<FileEntry> entries = file_system_.FindFiles(folder_.Path(), "link.igs");
  ASSERT_EQ(entries.size(), 1u);
  // The size is that of the target's three bytes "abc", not of the link itself.
  EXPECT_EQ(entries[0].size, 3u);
  // The name loop.igs fits the pattern, so only its being a link to a folder keeps it out.
  EXPECT_TRUE(file_system_.FindFiles(folder_.PathOf("sub"), "*.igs").empty());
}

TEST_F(FindFilesTest, RootFolderHasNoDotEntries) {
  // What the root folder holds depends on the machine, so only the absence of the dot entries is
  // checked.
  const std::vector<std::string> names =
      Names(file_system_.FindFiles(test_support::RootedPath(""), "*"));
  EXPECT_EQ(std::count(names.begin(), names.end(), "."), 0);
  EXPECT_EQ(std::count(names.begin(), names.end(), ".."), 0);
}

TEST_F(FindFilesTest, FindsNamesInOtherScripts) {
  folder_.WriteFile("部品.IGS");
  folder_.WriteFile("Écrou.stp");
  // Ignoring case must reach beyond ASCII, so "écrou.STP" finds "Écrou.stp", and the name comes
  // back as it is stored.
  EXPECT_EQ(Names(file_system_.FindFiles(folder_.Path(), "*.igs")),
            std::vector<std::string>{"部品.IGS"});
  EXPECT_EQ(Names(file_system_.FindFiles(folder_.Path(), "écrou.STP")),
            std::vector<std::string>{"Écrou.stp"});
}

}  // namespace
}  // namespace platform
