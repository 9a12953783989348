#include "unfold/engine/file_result.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>

#include "tests/support/native_file_system.h"
#include "tests/support/native_path.h"
#include "tests/support/temp_folder.h"

namespace {

TEST(FileResultTest, LastTextLineLeavesOutTheMarkup) {
  EXPECT_EQ(LastTextLine("<html><body>\n<p>first</p>\n<p> second: OK </p>\n</body></html>\n"),
            "second: OK");
  EXPECT_EQ(LastTextLine(""), "");
  // A bare "<" or "->" inside the text is not taken for a tag and must survive.
  EXPECT_EQ(LastTextLine("<p>a.igs: OK -> a.SLDPRT, 1 < 2</p>"), "a.igs: OK -> a.SLDPRT, 1 < 2");
}

struct LogCase {
  const char* name;
  // Makes GoogleTest print the case's name instead of the raw bytes of the struct.
  friend void PrintTo(const LogCase& c, std::ostream* os) { *os << c.name; }
  const char* log;  // nullptr: no log
  bool logged;
  bool failed;
  const char* detail;
};

class FileResultCases : public ::testing::TestWithParam<LogCase> {};

TEST_P(FileResultCases, ReadsThePerFileLog) {
  const LogCase& c = GetParam();
  test_support::TempFolder folder;
  const std::string logs = folder.MakeFolder("logs");
  if (c.log != nullptr) {
    // The add-in writes the paths with the platform's separator.
    std::string log = c.log;
    const std::string job = test_support::NativePath("/job/");
    for (std::size_t at = log.find("/job/"); at != std::string::npos;
         at = log.find("/job/", at + job.size()))
      log.replace(at, 5, job);
    folder.WriteFile("logs/bracket.rev_log.htm", log);
  }
  test_support::NativeFileSystem file_system;
  const FileResult result =
      ReadFileResult(file_system, logs, test_support::NativePath("/job/bracket.rev.igs"));
  EXPECT_EQ(result.logged, c.logged);
  EXPECT_EQ(result.failed, c.failed);
  std::string detail = c.detail;
  if (const std::size_t at = detail.find("/job/"); at != std::string::npos)
    detail.replace(at, 5, test_support::NativePath("/job/"));
  EXPECT_EQ(result.detail, detail);
}

// A missing log is neither logged nor failed, while a log without any text counts as a failure.
// The name of each case becomes part of the test's name, so it must be unique and hold no spaces
// or hyphens.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileResultCases,
    ::testing::Values(
        LogCase{"NoLog", nullptr, false, false, ""},
        LogCase{"Done", "<p>2026/1/1 /job/bracket.rev.igs: OK -&gt; /job/bracket.rev.SLDPRT</p>\n",
                true, false, "OK -> /job/bracket.rev.SLDPRT"},
        LogCase{"Failed", "<p>t /job/bracket.rev.igs: Error: the file is empty</p>\n", true, true,
                "Error: the file is empty"},
        LogCase{"EmptyLog", "", true, true, "its log holds no result"},
        LogCase{"MarkupOnly", "<html><body>\n</body></html>\n", true, true,
                "its log holds no result"},
        LogCase{"LatestEntryCounts",
                "<p>t /job/bracket.rev.igs: ERROR</p>\n<p>t /job/bracket.rev.igs: OK</p>\n", true,
                false, "OK"}),
    [](const ::testing::TestParamInfo<LogCase>& tested) { return std::string(tested.param.name); });

}  // namespace
