// The folder history in a combo box: most recent first, at most ten, no two folders that differ
// only in case, however the entries arrived.

#include "framework/folder_history.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/combo_box.h"

namespace framework {
namespace {

// Both bounds are included, so Numbered(1, 3) gives /f1, /f2, /f3, and a first above last gives an
// empty list.
std::vector<std::string> Numbered(int first, int last) {
  std::vector<std::string> folders;
  for (int i = first; i <= last; ++i) {
    folders.push_back("/f" + std::to_string(i));
  }
  return folders;
}

// The box starts without entries and is given a comparison that ignores case, the same sense in
// which the history treats two folders as one.
ComboBox NewBox() {
  return ComboBox(ControlTemplate{1054, ControlKind::kComboBox, "", 0, 0, 0, 300, 14, kStyleNone},
                  "", CompareTextIgnoreCase);
}

TEST(FolderHistoryTest, StoredEntriesArriveDistinctAndAtMostTen) {
  struct Case {
    const char* what;
    std::vector<std::string> stored;
    std::vector<std::string> expected;
  };
  const std::vector<std::string> twelve = Numbered(1, 12);
  // The first spelling to arrive wins and order is kept: /A is dropped after /a, /b is dropped
  // after /B, and /c stays. Of twelve entries the first ten remain, because stored lists have the
  // most recent folder in front.
  const Case cases[] = {
      {"twelve entries", twelve, Numbered(1, 10)},
      {"duplicates by case", {"/a", "/B", "/A", "", "/b", "/c"}, {"/a", "/B", "/c"}},
      {"nothing", {}, {}},
  };
  for (const Case& c : cases) {
    ComboBox box = NewBox();
    AppendToFolderHistory(box, c.stored, kFolderHistorySize);
    EXPECT_EQ(box.Items(), c.expected) << c.what;
  }
}

TEST(FolderHistoryTest, AddingPutsTheFolderFirstOnceAndDropsTheOldest) {
  struct Case {
    const char* what;
    std::vector<std::string> before;  // put into the box as they stand, duplicates included
    std::string added;
    std::vector<std::string> expected;
  };
  std::vector<std::string> ten_and_more = Numbered(1, 12);
  std::vector<std::string> expected_after_more = {"/new"};
  for (const std::string& folder : Numbered(1, 9)) {
    expected_after_more.push_back(folder);
  }
  // Ten entries again: /f5 in front, then /f1 to /f10 without it. Moving a listed folder up must
  // not push /f10 out.
  std::vector<std::string> full_with_added = {"/f5"};
  for (const std::string& folder : Numbered(1, 10)) {
    if (folder != "/f5") {
      full_with_added.push_back(folder);
    }
  }
  const Case cases[] = {
      {"new folder on a full list", Numbered(1, 10), "/new", expected_after_more},
      {"new folder on a list past ten", ten_and_more, "/new", expected_after_more},
      {"folder already listed moves up", Numbered(1, 10), "/F5", {}},
      {"duplicates of the folder all go", {"/a", "/x", "/A", "/a"}, "/a", {"/a", "/x"}},
      {"older duplicates go too", {"/x", "/y", "/X", "/Y", "/z"}, "/n", {"/n", "/x", "/y", "/z"}},
  };
  for (const Case& c : cases) {
    ComboBox box = NewBox();
    for (const std::string& folder : c.before) {
      // Index -1 appends, so the box holds the list exactly as written. Going through
      // AppendToFolderHistory would already remove the duplicates and the surplus that these cases
      // need.
      box.InsertString(-1, folder);
    }
    AddToFolderHistory(box, c.added, kFolderHistorySize);
    std::vector<std::string> expected = c.expected;
    // An empty expected list marks the case that uses full_with_added. Its front becomes /F5,
    // since the spelling just added replaces the listed /f5.
    if (expected.empty()) {
      expected = full_with_added;
      expected.front() = c.added;
    }
    EXPECT_EQ(box.Items(), expected) << c.what;
    // The added folder also has to be the selected one, whatever the box held before.
    EXPECT_EQ(box.CurSel(), 0) << c.what;
  }
}

}  // namespace
}  // namespace framework
