#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/paths.h"
#include "tests/support/native_file_system.h"
#include "tests/support/native_path.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_file_system.h"
#include "unfold/engine/extension_list.h"
#include "unfold/engine/target_collector.h"

namespace {

// A file of the tree: its path relative to the target folder and its length.
struct TreeFile {
  std::string path;
  // One byte by default, so that a file listed by its path alone is not empty and passes the IGES
  // size check.
  std::size_t size = 1;
};

struct CollectCase {
  const char* name;
  std::vector<TreeFile> files;
  FileTypeSwitches switches;
  bool chk_size_iges = true;
  // Collected files relative to the target folder, in any order.
  std::vector<std::string> expected;
};

// A null user text leaves user_define off. Passing "" instead would switch it on with no text, and
// BuildExtensionList gives no list for that.
FileTypeSwitches Types(bool iges, bool step, const char* user = nullptr, bool sub_folder = false) {
  FileTypeSwitches switches;
  switches.iges = iges;
  switches.step = step;
  if (user != nullptr) {
    switches.user_define = true;
    switches.user_define_ext = user;
  }
  switches.sub_folder = sub_folder;
  return switches;
}

class CollectFilesTest : public ::testing::Test {
 protected:
  // Builds the tree under "target" and collects it.
  std::vector<CFolderDisp> Collect(const test_support::TempFolder& temp,
                                   const std::vector<TreeFile>& files, const ExtensionList& list,
                                   const CollectOptions& options, bool name_mode = false) {
    // Stays set after the call, because Relative and the tests that run their own search measure
    // paths against it.
    target_ = temp.MakeFolder("target");
    for (const TreeFile& file : files) {
      temp.WriteFile("target/" + file.path, std::string(file.size, 'x'));
    }
    std::vector<CFolderDisp> records;
    collector_.CollectFiles(target_, list, options, records, name_mode);
    return records;
  }

  // "sub/name" for a record below the target folder, "name" for one in it.
  std::vector<std::string> Relative(const std::vector<CFolderDisp>& records) const {
    std::vector<std::string> paths;
    for (const CFolderDisp& record : records) {
      std::string folder = record.folder.substr(std::min(record.folder.size(), target_.size()));
      if (!folder.empty()) {
        // Written with '/' whatever the platform, as the cases are.
        folder = folder.substr(1);
        std::replace(folder.begin(), folder.end(), platform::kPathSeparator, '/');
        folder += "/";
      }
      paths.push_back(folder + record.file_name);
    }
    return paths;
  }

  static std::vector<std::string> Sorted(std::vector<std::string> paths) {
    std::sort(paths.begin(), paths.end());
    return paths;
  }

  test_support::TempFolder temp_;
  test_support::NativeFileSystem file_system_;
  // Must stay below file_system_: members are initialized in the order of their declaration, and
  // the collector is constructed from that object.
  CTargetCollector collector_{file_system_};
  std::string target_;
};

// With sub_folder off, "dir.igs" is searched because its own name fits the IGES pattern, and
// "plain" is not. With it on, "*" leads into the other folders too, yet "readme.txt", found by "*"
// alone, is left out. For "prt.*" one number must follow "prt" directly and end the name:
// "a.prt.12" passes, "a.prt.b.3" and "c.prt.1.5" do not.
TEST_F(CollectFilesTest, AdmissionRules) {
  const CollectCase cases[] = {
      {"never a name starting with ~$",
       {{"a.igs"}, {"~$b.igs"}, {"~c.igs"}},
       Types(true, false),
       true,
       {"a.igs", "~c.igs"}},
      {"empty IGES skipped, empty STEP kept",
       {{"empty.igs", 0}, {"empty.IGES", 0}, {"empty.stp", 0}, {"full.iges", 3}},
       Types(true, true),
       true,
       {"empty.stp", "full.iges"}},
      {"empty IGES kept without the size check",
       {{"empty.igs", 0}},
       Types(true, false),
       false,
       {"empty.igs"}},
      {"plain entries compare the extension ignoring case",
       {{"A.IGS"}, {"b.Iges"}, {"c.igsx"}, {"d.txt"}, {"e"}, {"igs"}},
       Types(true, false),
       true,
       {"A.IGS", "b.Iges"}},
      {"versioned entry needs a numeric version after its base",
       {{"a.prt.12"}, {"a.prt.x1"}, {"a.prt.b.3"}, {"a.prt"}, {"b.PRT.3"}, {"c.prt.1.5"}},
       Types(false, false, "prt.*"),
       true,
       {"a.prt.12", "b.PRT.3"}},
      {"user list with empty pieces",
       {{"x.ipt"}, {"y.IPT"}, {"z.iptx"}},
       Types(false, false, ";ipt;;"),
       true,
       {"x.ipt", "y.IPT"}},
      {"sub-folders searched, files found only through * skipped",
       {{"a.igs"}, {"readme.txt"}, {"sub/b.igs"}, {"sub/deeper/c.IGS"}, {"sub/notes.txt"}},
       Types(true, false, nullptr, true),
       true,
       {"a.igs", "sub/b.igs", "sub/deeper/c.IGS"}},
      {"without sub-folders only a folder the pattern matches is entered",
       {{"a.igs"}, {"dir.igs/in.igs"}, {"plain/hidden.igs"}},
       Types(true, false),
       true,
       {"a.igs", "dir.igs/in.igs"}},
      {"a folder matched by two patterns is searched once",
       {{"dir.igs/in.igs"}, {"dir.igs/in.stp"}},
       Types(true, true, nullptr, true),
       true,
       {"dir.igs/in.igs", "dir.igs/in.stp"}},
  };
  for (const CollectCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder for each case, since the trees are all built under the name "target" and
    // leftovers of an earlier case would be collected too.
    const test_support::TempFolder temp;
    const std::optional<ExtensionList> list = BuildExtensionList(c.switches);
    ASSERT_TRUE(list);
    const CollectOptions options{c.switches.sub_folder, c.chk_size_iges};
    // Equal sorted lists also mean equal counts, which the two-pattern case relies on: a second
    // search of "dir.igs" would give "dir.igs/in.igs" twice.
    EXPECT_EQ(Sorted(Relative(Collect(temp, c.files, *list, options))), Sorted(c.expected));
  }
}

TEST_F(CollectFilesTest, NameModeFindsEveryMaterialTableBelowTheFolder) {
  // In name mode the entries are patterns for whole names, not extensions. The first picks the
  // tables; "*.*" only carries the walk into "a", "a/b" and "c", so "a/Other.txt" is not recorded
  // although it fits.
  const ExtensionList tables{{"Material.txt", "*.*"}, {}};
  const std::vector<CFolderDisp> records = Collect(temp_,
                                                   {{"Material.txt"},
                                                    {"a/material.TXT"},
                                                    {"a/b/Material.txt"},
                                                    {"a/Other.txt"},
                                                    {"c/Material.txt.bak"}},
                                                   tables, {true, true}, true);
  EXPECT_EQ(Sorted(Relative(records)),
            (std::vector<std::string>{"Material.txt", "a/b/Material.txt", "a/material.TXT"}));
}

TEST_F(CollectFilesTest, RecordsComeInTheOrderOfOneSearchPerPattern) {
  const std::vector<CFolderDisp> records =
      Collect(temp_, {{"b.iges"}, {"a.igs"}, {"c.igs"}, {"d.stp"}, {"e.IGES"}},
              *BuildExtensionList(Types(true, true)), {false, true});
  std::vector<std::string> expected;
  // The order within one pattern is whatever the file system returns, so the expected list is
  // taken from it rather than written out. What is fixed is that the "*.igs" files come before the
  // "*.iges" files, and so on; sorting here would hide that.
  for (const char* pattern : {"*.igs", "*.iges", "*.stp", "*.step"}) {
    for (const platform::FileEntry& entry : file_system_.FindFiles(target_, pattern)) {
      expected.push_back(entry.name);
    }
  }
  EXPECT_EQ(Relative(records), expected);
}

TEST_F(CollectFilesTest, RecordHoldsFolderAndLocalDateText) {
  target_ = temp_.MakeFolder("target");
  temp_.WriteFile("target/a.igs", "x");
  // Converted from local time, so the expected text holds in whatever time zone the test runs. The
  // 30 seconds do not appear in it.
  const auto time = file_system_.LocalTimeToFileTime({2013, 4, 5, 9, 7, 30});
  ASSERT_TRUE(time);
  // Has to follow WriteFile, since writing a file sets its time anew.
  temp_.SetWriteTime("target/a.igs", *time);
  std::vector<CFolderDisp> records;
  collector_.CollectFiles(target_, *BuildExtensionList(Types(true, false)), {false, true}, records,
                          false);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0], (CFolderDisp{"a.igs", target_, "2013/04/05 9:07", {}}));
}

TEST_F(CollectFilesTest, MissingFolderAddsNothing) {
  // The record put in beforehand shows that CollectFiles adds to the list and does not clear it,
  // even when the folder cannot be found.
  std::vector<CFolderDisp> records{{"kept.igs", "/x", "", {}}};
  collector_.CollectFiles(temp_.PathOf("missing"), *BuildExtensionList(Types(true, true)),
                          {true, true}, records, false);
  EXPECT_EQ(records.size(), 1u);
}

TEST_F(CollectFilesTest, EveryFolderIsListedOnceWhateverThePatterns) {
  target_ = temp_.MakeFolder("target");
  temp_.WriteFile("target/a.igs", "x");
  temp_.WriteFile("target/s1/b.stp", "x");
  temp_.WriteFile("target/s1/s2.igs/c.sat", "x");
  temp_.WriteFile("target/s3/d.prt.2", "x");
  FileTypeSwitches all = Types(true, true, "ipt;par;prt.*", true);
  all.acis = all.parasolid = all.solid_works_part = all.solid_works_assem = true;
  // Every listing is counted, whether through a search of a pattern or of the whole folder.
  test_support::TestFileSystem counting;
  CTargetCollector collector(counting);
  std::vector<CFolderDisp> records;
  collector.CollectFiles(target_, *BuildExtensionList(all), {true, true}, records, false);
  EXPECT_EQ(records.size(), 4u);
  EXPECT_EQ(counting.SearchCount(), 0);
  EXPECT_EQ(counting.Listings(),
            (std::map<std::string, int>{{target_, 1},
                                        {target_ + test_support::NativePath("/s1"), 1},
                                        {target_ + test_support::NativePath("/s1/s2.igs"), 1},
                                        {target_ + test_support::NativePath("/s3"), 1}}));
}

}  // namespace
