// The section "Options" of a "Parameter.ini".

#include <gtest/gtest.h>

#include <string>

#include "tests/unfold/engine/engine_fixture.h"

namespace {

using EngineOptionsTest = EngineFixture;

// The size check is on only until a first read. After that a missing key means off, as the empty
// section in the next test shows.
TEST_F(EngineOptionsTest, NewEngineChecksIgesSizesUntilTheSectionIsRead) {
  EXPECT_EQ(engine_.Options(), EngineOptions{});
  EXPECT_TRUE(engine_.Options().chk_size_iges);
}

struct OptionsCase {
  std::string section;
  EngineOptions options;
};

// Numbers are read from the start of the text: "1abc" switches on and "7x" gives 7, while "2" and
// "yes" leave a switch off. A limit without digits keeps its default, and 4294967295 becomes -1.
TEST_F(EngineOptionsTest, SwitchesOnlyForOneAndLimitsForAnyValue) {
  const OptionsCase cases[] = {
      {"", {.chk_size_iges = false}},
      {"NoFileImportMode=1\nNoHTMLDisplay=1\nNoChkReadOnlyFolder=1\nChkSizeIGES=1\n"
       "BatchFileCountLimit=50\nBatchProcessCountLimit=3",
       {true, true, true, true, 50, 3}},
      {"NoFileImportMode=2\nNoHTMLDisplay=yes\nChkSizeIGES=0\nBatchFileCountLimit=-1",
       {.chk_size_iges = false, .batch_file_count_limit = -1}},
      {"ChkSizeIGES=1abc\nBatchProcessCountLimit=7x\nBatchFileCountLimit=4294967295",
       {.chk_size_iges = true, .batch_file_count_limit = -1, .batch_process_count_limit = 7}},
      {"BatchFileCountLimit=\nBatchProcessCountLimit=abc", {.chk_size_iges = false}},
  };
  for (const OptionsCase& c : cases) {
    // The same file is rewritten for each case and read by the same engine, so the limits 50 and 3
    // of one case must be gone in the next.
    const std::string path = WriteParameters("job", "[Options]\n" + c.section + "\n");
    engine_.LoadOptions(path);
    EXPECT_EQ(engine_.Options(), c.options) << c.section;
  }
}

TEST_F(EngineOptionsTest, EveryReadStartsFromNothing) {
  engine_.LoadOptions(WriteParameters("a", "[Options]\nNoHTMLDisplay=1\nBatchFileCountLimit=9\n"));
  engine_.LoadOptions(WriteParameters("b", "[Options]\nNoFileImportMode=1\n"));
  EXPECT_EQ(engine_.Options(),
            (EngineOptions{.no_file_import_mode = true, .chk_size_iges = false}));
  engine_.LoadOptions(temp_.PathOf("missing/Parameter.ini"));
  // A missing file counts like an empty section: the values read from "b" are dropped too.
  EXPECT_EQ(engine_.Options(), EngineOptions{.chk_size_iges = false});
}

}  // namespace
