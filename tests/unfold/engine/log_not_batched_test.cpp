#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/support/native_file_system.h"
#include "tests/support/native_path.h"
#include "tests/support/temp_folder.h"
#include "unfold/engine/not_batched_rule.h"
#include "unfold/engine/processing_log_names.h"

TEST(LogNames, PerFileLogDropsOnlyTheLastExtension) {
  struct Case {
    const char* file_name;
    const char* log_name;
  };
  const Case cases[] = {
      {"bracket.rev.igs", "bracket.rev_log.htm"},
      {"a.igs", "a_log.htm"},
      // Without "." the base is empty, as the add-in names such a log.
      {"part", "_log.htm"},
      {".igs", "_log.htm"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PerFileLogName(c.file_name), c.log_name) << c.file_name;
  }
  using test_support::NativePath;
  EXPECT_EQ(PerFileLogPath(NativePath("/logs"), "a.igs"), NativePath("/logs/a_log.htm"));
  EXPECT_EQ(RunLogPath(NativePath("/logs/")), NativePath("/logs/TessaroLog.htm"));
}

class LogNotBatchedTest : public ::testing::Test {
 protected:
  LogNotBatchedTest() {
    work_ = temp_.MakeFolder("work");
    logs_ = temp_.MakeFolder("logs");
    save_ = temp_.MakeFolder("save");
  }

  std::vector<bool> Checks(const std::vector<NotBatchedRow>& rows,
                           const std::optional<std::string>& log_folder,
                           const std::optional<std::string>& save_folder = std::nullopt) {
    return NotBatchedChecks(rows, log_folder, save_folder, file_system_);
  }

  test_support::TempFolder temp_;
  test_support::NativeFileSystem file_system_;
  std::string work_;
  std::string logs_;
  std::string save_;
};

TEST_F(LogNotBatchedTest, KnownLogFolderOnlyUnchecksProcessedFiles) {
  temp_.WriteFile("logs/done_log.htm");
  // A log beside the file does not count while the run's log folder is known.
  temp_.WriteFile("work/beside_log.htm");

  // An incoming false stays false even for new.igs, which has no log; an incoming true survives
  // only if logs_ holds no log for the name.
  EXPECT_EQ(Checks({{work_, "done.igs", true},
                    {work_, "done.igs", false},
                    {work_, "new.igs", true},
                    {work_, "new.igs", false},
                    {work_, "beside.igs", true}},
                   logs_),
            std::vector<bool>({false, false, true, false, true}));
}

TEST_F(LogNotBatchedTest, WithoutLogFolderTheFilesFolderDecidesEveryRow) {
  temp_.WriteFile("work/done_log.htm");

  // The incoming check has no say here: new.igs ends checked from false as well as from true, and
  // done.igs ends unchecked from both.
  EXPECT_EQ(Checks({{work_, "done.igs", true},
                    {work_, "done.igs", false},
                    {work_, "new.igs", false},
                    {work_, "new.igs", true}},
                   std::nullopt),
            std::vector<bool>({false, false, true, true}));
}

TEST_F(LogNotBatchedTest, FixedSaveFolderIsLookedAtToo) {
  temp_.WriteFile("save/saved_log.htm");
  const std::vector<NotBatchedRow> rows = {{work_, "saved.igs", true}};

  EXPECT_EQ(Checks(rows, std::nullopt, save_), std::vector<bool>({false}));
  // Without "Fix save folder" the save folder is not looked at.
  EXPECT_EQ(Checks(rows, std::nullopt), std::vector<bool>({true}));
}

TEST_F(LogNotBatchedTest, NameWithoutPointLooksForAnUnderscoreLog) {
  // Both names are cut to an empty base, so each row asks for "_log.htm" in the work folder.
  const std::vector<NotBatchedRow> rows = {{work_, "part", false}, {work_, "other", true}};
  EXPECT_EQ(Checks(rows, std::nullopt), std::vector<bool>({true, true}));

  temp_.WriteFile("work/_log.htm");

  // Every name without a point shares that one log.
  EXPECT_EQ(Checks(rows, std::nullopt), std::vector<bool>({false, false}));
}
