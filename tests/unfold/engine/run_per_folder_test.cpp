#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/native_path.h"
#include "tests/unfold/engine/run_fixture.h"
#include "unfold/engine/marlevo_control_ids.h"

namespace {

namespace ids = marlevo_ids;
using Lines = std::vector<std::string>;

// The job settings of a folder whose "Parameter.ini" switches "Execute Define Attribute" on,
// the material sources 3, 1 and 4 (add-in codes 1, 0, 3) on, and sets the file-name switch.
Lines FolderSettings(bool file_name_as_part_name, const std::string& table) {
  const std::string file_name = file_name_as_part_name ? "TRUE" : "FALSE";
  return {
      "UnfoldBatchService.SetFileNameAsPartName(" + file_name + ")",
      "UnfoldBatchService.SetSaveFolder(\"\")",
      "UnfoldBatchService.SetDefineAttributes(TRUE)",
      "UnfoldBatchService.SetStopWhenNoMaterial(FALSE)",
      "UnfoldBatchService.SetAnalyzeThickness(FALSE)",
      "UnfoldBatchService.SetMaterialNameSources([1, 0, 3], \"" + table +
          "\", \"Material Name\", \"SPC\")",
      "UnfoldBatchService.SetFrontFaceSearches([], 255, 0.123, 0.234, 0.123, FALSE, FALSE)",
      "UnfoldBatchService.SetDeleteOriginals(FALSE)",
      "UnfoldBatchService.SetKeepLog(FALSE)",
      "UnfoldBatchService.SetKeepImportsOnError(FALSE)",
      "UnfoldBatchService.SetUnfoldOptions(FALSE, FALSE, FALSE, \"\")",
      "UnfoldBatchService.SetStartTime(\"2024/01/01 00:00:00\")",
  };
}

Lines Entry(const std::string& folder, const std::string& settings_table, bool file_name,
            const std::string& path, bool last) {
  // The work folder and the full settings are repeated for each file, even when two files in a row
  // share a folder, as b1 and b2 do. A target run sends them once, before BeginBatch.
  Lines lines = {"UnfoldBatchService.SetWorkFolder(\"" + folder + "\")"};
  const Lines settings = FolderSettings(file_name, settings_table);
  lines.insert(lines.end(), settings.begin(), settings.end());
  lines.push_back("UnfoldBatchService.ResetEntry()");
  lines.push_back("UnfoldBatchService.SetFileEntry([\"" + path + "\", \"\"])");
  lines.push_back(std::string("UnfoldBatchService.SetLastEntry(") + (last ? "TRUE" : "FALSE") +
                  ")");
  // The folder committed is the target from before the run, not the file's own folder, although
  // the file's folder has by then moved to the front of the window's history.
  lines.push_back("UnfoldBatchService.CommitEntry(3, \"<tmp>/target\", 0)");
  return lines;
}

}  // namespace

class RunPerFolderTest : public RunFixture {
 protected:
  RunPerFolderTest() {
    // MNOptOrder lists the sources in order, while MNOptOnOff is indexed by source number. 1011
    // switches source 2 off, so order 3142 leaves 3, 1, 4, sent as add-in codes 1, 0, 3. The text
    // ends in an open "FilenameAsPartName=", which each folder completes with 0 or 1.
    const std::string settings =
        "[Setting]\nSetMaterial=1\nMNOptOrder=3142\nMNOptOnOff=1011\nFilenameAsPartName=";
    // Folder a has its own table; folder b uses the product base folder's.
    a_ = FolderWith("a", {"a1.igs", "Material.txt"});
    temp_.WriteFile("a/Parameter.ini", settings + "0\n");
    b_ = FolderWith("b", {"b1.igs", "b2.igs"});
    temp_.WriteFile("b/Parameter.ini", settings + "1\n");
    // Folder b has no Material.txt, so its entries fall back to this one.
    temp_.WriteFile("product/Material.txt", "FILENAME\n");
    SetTarget(temp_.MakeFolder("target"));
  }

  std::string a_;
  std::string b_;
};

TEST_F(RunPerFolderTest, EachFileGoesWithItsOwnFolderSettingsAndTable) {
  EXPECT_TRUE(
      Run({a_ + test_support::NativePath("/a1.igs"), b_ + test_support::NativePath("/b1.igs"),
           b_ + test_support::NativePath("/b2.igs")},
          true));

  Lines expected = {
      "UnfoldBatchService.SetTessaroBusy(TRUE)",
      "UnfoldBatchService.SetOperatorRun(TRUE)",
      "UnfoldBatchService.SetTimingMacros([null, null, null, null, null])",
      "UnfoldBatchService.BeginBatch(3, FALSE, TRUE)",
  };
  for (const Lines& entry : {
           Entry("<tmp>/a", "<tmp>/a/Material.txt", false, "<tmp>/a/a1.igs", false),
           Entry("<tmp>/b", "<tmp>/product/Material.txt", true, "<tmp>/b/b1.igs", false),
           Entry("<tmp>/b", "<tmp>/product/Material.txt", true, "<tmp>/b/b2.igs", true),
       }) {
    expected.insert(expected.end(), entry.begin(), entry.end());
  }
  expected.insert(expected.end(),
                  {"UnfoldBatchService.EndBatch()", "UnfoldBatchService.GetLogFolder()",
                   "UnfoldBatchService.SetTessaroBusy(FALSE)"});
  EXPECT_EQ(ServiceLines(), expected);
  // The last file's folder stays the current target folder.
  EXPECT_EQ(window_.FolderHistory().front(), b_);
}

TEST_F(RunPerFolderTest, MissingFileStillLoadsItsFolderButIsNotHandedOver) {
  EXPECT_TRUE(
      Run({a_ + test_support::NativePath("/gone.igs"), b_ + test_support::NativePath("/b1.igs")},
          true));

  const Lines lines = ServiceLines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "UnfoldBatchService.SetWorkFolder(\"<tmp>/a\")"),
            1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "UnfoldBatchService.ResetEntry()"), 2);
  EXPECT_EQ(cad_.CallCount("UnfoldBatchService.SetFileEntry"), 1);
  EXPECT_EQ(cad_.AddIn().unfold.committed.size(), 1u);
}

TEST_F(RunPerFolderTest, FailureInTheSecondFolderEndsTheBatch) {
  cad_.FailOnCall("UnfoldBatchService.SetWorkFolder", 2);

  EXPECT_FALSE(Run(
      {a_ + test_support::NativePath("/a1.igs"), b_ + test_support::NativePath("/b1.igs")}, true));

  const Lines lines = ServiceLines();
  EXPECT_EQ(Lines(lines.end() - 3, lines.end()),
            Lines({"UnfoldBatchService.SetWorkFolder(\"<tmp>/b\") -> 0x80004005",
                   "UnfoldBatchService.EndBatch()", "UnfoldBatchService.SetTessaroBusy(FALSE)"}));
}

TEST_F(RunPerFolderTest, RefusedSettingsEndTheBatch) {
  cad_.FailOnCall("UnfoldBatchService.SetMaterialNameSources", 1);

  EXPECT_FALSE(Run({a_ + test_support::NativePath("/a1.igs")}, true));

  EXPECT_EQ(cad_.CallCount("UnfoldBatchService.SetFileEntry"), 0);
  EXPECT_EQ(cad_.CallCount("UnfoldBatchService.EndBatch"), 1);
  EXPECT_FALSE(cad_.AddIn().tessaro_busy);
}

TEST_F(RunPerFolderTest, EmptyListOpensAndClosesAnEmptyBatch) {
  // No entry is a success, not an error: the batch is opened with a count of 0 and closed in the
  // usual way.
  EXPECT_TRUE(Run({}, true));

  EXPECT_EQ(
      ServiceLines(),
      Lines({"UnfoldBatchService.SetTessaroBusy(TRUE)", "UnfoldBatchService.SetOperatorRun(TRUE)",
             "UnfoldBatchService.SetTimingMacros([null, null, null, null, null])",
             "UnfoldBatchService.BeginBatch(0, FALSE, TRUE)", "UnfoldBatchService.EndBatch()",
             "UnfoldBatchService.GetLogFolder()", "UnfoldBatchService.SetTessaroBusy(FALSE)"}));
}

TEST_F(RunPerFolderTest, EntryWithoutAFolderLeavesTheTargetFolderAlone) {
  EXPECT_TRUE(Run({"", "bare.igs", a_ + test_support::NativePath("/a1.igs")}, true));

  EXPECT_EQ(cad_.CallCount("UnfoldBatchService.SetWorkFolder"), 1);
  EXPECT_EQ(window_.FolderHistory(), Lines({a_, temp_.PathOf("target")}));
}
