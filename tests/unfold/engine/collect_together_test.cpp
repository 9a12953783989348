// The files and the material tables of a target folder found in one walk: each list as its own
// search gives it, every folder listed once, size and time read only for admitted files.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/paths.h"
#include "tests/support/native_file_system.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_file_system.h"
#include "unfold/engine/extension_list.h"
#include "unfold/engine/target_collector.h"

namespace {

// With the default text this gives 14 patterns, and sub_folder adds "*" as the last.
FileTypeSwitches AllTypes(bool sub_folder, const char* user = "ipt;par;prt.*") {
  FileTypeSwitches all;
  all.iges = all.step = all.acis = all.parasolid = true;
  all.solid_works_part = all.solid_works_assem = true;
  all.user_define = true;
  all.user_define_ext = user;
  all.sub_folder = sub_folder;
  return all;
}

// For name mode: the first pattern picks the tables, the second is there to reach the sub-folders.
const ExtensionList kTableSearch{{"Material.txt", "*.*"}, {}};

struct TreeCase {
  const char* name;
  std::vector<std::string> files;  // relative paths; a path ending in "/" is a folder
  FileTypeSwitches switches;
};

TEST(CollectTogetherTest, EachSearchGetsWhatItsOwnWalkGives) {
  const TreeCase cases[] = {
      {"flat", {"a.igs", "b.STEP", "Material.txt", "c.txt", "~$d.igs"}, AllTypes(true)},
      {"nested",
       {"x/b.stp", "x/Material.txt", "x/y/material.TXT", "a.igs", "z.igs/c.sat", "Material.txt/",
        "Material.txt/in.igs", "Material.txt/Material.txt", "w/v/u/d.prt.7", "w/e.prt.x1",
        "q.prt/f.ipt", "empty/"},
       AllTypes(true)},
      {"no sub-folders",
       {"s.igs/inner.igs", "s.igs/Material.txt", "t/Material.txt", "a.x_t", "Material.txt"},
       AllTypes(false)},
      {"every name", {"a", "b.", "c.d.e", "s/t/u", "s/Material.txt"}, AllTypes(true, "*")},
  };
  for (const TreeCase& c : cases) {
    const test_support::TempFolder temp;
    for (const std::string& file : c.files) {
      if (file.back() == '/') {
        temp.MakeFolder(file.substr(0, file.size() - 1));
      } else {
        temp.WriteFile(file, "x");
      }
    }
    const std::string target = temp.Path();
    const ExtensionList list = *BuildExtensionList(c.switches);
    const CollectOptions options{c.switches.sub_folder, true};
    test_support::NativeFileSystem file_system;
    CTargetCollector collector(file_system);

    std::vector<CFolderDisp> files_alone;
    std::vector<CFolderDisp> tables_alone;
    collector.CollectFiles(target, list, options, files_alone, false);
    collector.CollectFiles(target, kTableSearch, options, tables_alone, true);

    test_support::TestFileSystem counting;
    CTargetCollector together(counting);
    std::vector<CFolderDisp> files;
    std::vector<CFolderDisp> tables;
    together.CollectTogether(target, options, {{list, false, files}, {kTableSearch, true, tables}});
    EXPECT_EQ(files, files_alone) << c.name;
    EXPECT_EQ(tables, tables_alone) << c.name;
    EXPECT_FALSE(tables.empty()) << c.name;
    for (const auto& [folder, count] : counting.Listings()) {
      EXPECT_EQ(count, 1) << c.name << ": " << folder;
    }
    EXPECT_EQ(counting.SearchCount(), 0) << c.name;
  }
}

TEST(CollectTogetherTest, OnlyAdmittedFilesHaveTheirSizeAndTimeRead) {
  const test_support::TempFolder temp;
  for (const char* file : {"a.igs", "b.stp", "notes.txt", "c.doc", "~$d.igs", "e.prt.x1", "f.prt.2",
                           "sub/g.sat", "sub/h.bak"}) {
    temp.WriteFile(file, "x");
  }
  test_support::TestFileSystem counting;
  CTargetCollector collector(counting);
  std::vector<CFolderDisp> records;
  collector.CollectFiles(temp.Path(), *BuildExtensionList(AllTypes(true)), {true, true}, records,
                         false);
  EXPECT_EQ(records.size(), 4u);
  std::vector<std::string> details = counting.DetailReads();
  std::sort(details.begin(), details.end());
  // Windows' listing carries size and time, so nothing is read after it there.
  const std::vector<std::string> expected =
      platform::kPathSeparator == '\\'
          ? std::vector<std::string>{}
          : std::vector<std::string>{"a.igs", "b.stp", "f.prt.2", "g.sat"};
  EXPECT_EQ(details, expected);
}

}  // namespace
