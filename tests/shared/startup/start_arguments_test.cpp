#include "shared/startup/start_arguments.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include "tests/shared/startup/startup_fixture.h"

namespace startup_test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

struct ArgumentsCase {
  const char* name;
  friend void PrintTo(const ArgumentsCase& c, std::ostream* os) { *os << c.name; }
  std::vector<std::string> arguments;
  // Only with this set do arguments made of nothing but quotes, or of nothing at all, count as an
  // empty command line.
  bool strip_quotes;
  bool started;
};

class ReadArguments : public ::testing::TestWithParam<ArgumentsCase> {};

TEST_P(ReadArguments, JudgesWhetherTheCommandLineIsEmpty) {
  const ArgumentsCase& c = GetParam();
  const startup::StartArguments read = startup::ReadStartArguments(c.arguments, c.strip_quotes);
  EXPECT_EQ(read.started_with_arguments, c.started);
  if (c.started) {
    // Quotes are dropped only for the verdict: the argument "a" comes back with its quotes.
    EXPECT_THAT(read.arguments, ElementsAreArray(c.arguments));
  } else {
    EXPECT_THAT(read.arguments, IsEmpty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadArguments,
    ::testing::Values(ArgumentsCase{"None", {}, true, false},
                      ArgumentsCase{"OneFile", {"/t/a.igs"}, true, true},
                      ArgumentsCase{"OnlyQuotes", {"\"\"", "\""}, true, false},
                      ArgumentsCase{"EmptyArgument", {""}, true, false},
                      ArgumentsCase{"QuotesAroundAName", {"\"a\""}, true, true},
                      ArgumentsCase{"BlankIsText", {" "}, true, true},
                      ArgumentsCase{"QuotesKeptByFormiva", {"\"\""}, false, true},
                      ArgumentsCase{"EmptyArgumentForFormiva", {""}, false, true}),
    CaseName());

TEST_F(StartupTest, TessaroWithArgumentsShowsNoSplashAndHandsThemOverBeforeTheChecks) {
  MakeTessaro();
  ASSERT_TRUE(Start({"/t/a.igs", "/t/b.stp"}));
  EXPECT_THAT(program_.calls, ElementsAre("HandArguments on /t/a.igs /t/b.stp", "CreateMainWindow",
                                          "RedrawMainWindow"));
  // The window passed them to the add-in before the registration flags were asked.
  const std::vector<std::string> lines = cad_.Lines("UnfoldBatchService");
  // Stops here when lines are missing, as the indexing below would run past the end.
  ASSERT_GE(lines.size(), 3u);
  EXPECT_THAT(lines[0], ::testing::StartsWith("UnfoldBatchService.SetStartedWithArguments"));
  EXPECT_THAT(lines[1], ::testing::StartsWith("UnfoldBatchService.SetArguments"));
  EXPECT_THAT(lines[2], ::testing::StartsWith("UnfoldBatchService.GetTessaroRunning"));
}

TEST_F(StartupTest, TessaroWithOnlyQuotesStartsAsWithoutArguments) {
  MakeTessaro();
  // One argument of three quote characters: nothing is left once they are stripped, so the splash
  // appears and an empty list is handed over.
  ASSERT_TRUE(Start({"\"\"\""}));
  EXPECT_THAT(program_.calls, ElementsAre("ShowSplash", "HandArguments off", "CreateMainWindow",
                                          "DestroySplash", "RedrawMainWindow"));
}

TEST_F(StartupTest, FormivaHandsItsArgumentsOverOnlyAfterTheChecks) {
  MakeFormiva();
  ASSERT_TRUE(Start({"/w/a.xlsx"}));
  EXPECT_THAT(program_.calls,
              ElementsAre("HandArguments on /w/a.xlsx", "CreateMainWindow", "RedrawMainWindow"));
}

TEST_F(StartupTest, FormivaWithoutArgumentsHandsNothingOver) {
  MakeFormiva();
  ASSERT_TRUE(Start());
  // Tessaro would record "HandArguments off" here; Formiva skips the call altogether.
  EXPECT_THAT(program_.calls,
              ElementsAre("ShowSplash", "CreateMainWindow", "DestroySplash", "RedrawMainWindow"));
}

TEST_F(StartupTest, ARefusedFormivaHandsNothingOver) {
  cad_.AddIn().formiva_running = true;
  MakeFormiva();
  EXPECT_FALSE(Start({"/w/a.xlsx"}));
  EXPECT_THAT(program_.calls, IsEmpty());
}

}  // namespace
}  // namespace startup_test
