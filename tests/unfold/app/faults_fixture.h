#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/unfold/app/fault_checks.h"
#include "tests/unfold/app/program_rig.h"

namespace app_e2e {

// The fixture of one program's fault tests. Program names the rig's sample folder (kKind), the
// program's file (kPath), the two files a run hands over (kFiles), the bound of a run
// (kRunBound) and the text that tells the CAD was lost (kLostText). What a clean run of the
// files leaves in the settings files is kept once per suite.
template <class Program>
class FaultsFixture : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    ProgramRig rig(Program::kKind);
    const RunResult result = rig.Run(Program::kPath, Files(rig), Program::kRunBound);
    ASSERT_EQ(result.exit_code, 0) << result.err;
    clean_ = new SettingsSnapshot(rig);
  }
  static void TearDownTestSuite() {
    delete clean_;
    clean_ = nullptr;
  }

  static std::vector<std::string> Files(const ProgramRig& rig) {
    std::vector<std::string> files;
    for (const char* name : Program::kFiles) {
      files.push_back(rig.JobFile(name));
    }
    return files;
  }
  static std::vector<std::string> SummaryAndFiles(const ProgramRig& rig) {
    std::vector<std::string> arguments = {"--summary", rig.TempPath("summary.json")};
    for (const std::string& file : Files(rig)) {
      arguments.push_back(file);
    }
    return arguments;
  }

  // What every run that lost its CAD shows: it ended with exit code 3 and the reason, no CAD
  // and no temporary file is left, and each settings file is as before or as a clean run
  // leaves it.
  static void ExpectLostCad(const ProgramRig& rig, const RunResult& result,
                            const SettingsSnapshot& before) {
    ASSERT_TRUE(result.ended) << result.err;
    EXPECT_EQ(result.exit_code, 3) << result.err;
    EXPECT_THAT(result.err, ::testing::HasSubstr(Program::kLostText));
    EXPECT_TRUE(rig.CadGone());
    EXPECT_THAT(rig.TemporaryFilesLeft(), ::testing::IsEmpty());
    ExpectSettingsKept(rig, before, *clean_);
  }

  static inline SettingsSnapshot* clean_ = nullptr;
};

}  // namespace app_e2e
