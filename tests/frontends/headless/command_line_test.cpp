/*
 * Checks how the headless program reads its arguments and what its help and version texts say.
 * Most readings are rows of one table: each row's words go through Parse, and the resulting
 * action, files, flags and error text are compared with the row. The summary path, the headless
 * switch and the texts have tests of their own. Relative paths are expected to come out absolute,
 * based on the working folder.
 */
#include "frontends/headless/command_line.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace headless {
namespace {

using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

// Builds the argument array as main receives it, program name first. The pointers in argv lead
// into the strings of words, so the name has to be inserted before they are collected; a later
// insertion could move the strings and leave the pointers dangling.
CommandLine Parse(std::vector<std::string> words) {
  words.insert(words.begin(), "tessaro");
  std::vector<char*> argv;
  for (std::string& word : words) {
    argv.push_back(word.data());
  }
  // The closing null follows the convention for main and is not counted, as the count is taken
  // from words.
  argv.push_back(nullptr);
  return ParseCommandLine(static_cast<int>(words.size()), argv.data());
}

// Normalises as well as joins, so that the result is comparable with a path from which dots have
// been resolved.
std::string Cwd(const std::string& name) {
  return (std::filesystem::current_path() / name).lexically_normal().string();
}

struct LineCase {
  const char* name;
  // GoogleTest finds this by argument lookup and prints the row's name in a failure instead of the
  // raw bytes of the struct.
  friend void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }
  std::vector<std::string> words;
  CommandLine::Action action;
  std::vector<std::string> files;  // relative ones are taken from the working folder
  bool quiet = false;
  bool explain = false;
  const char* error = "";
};

class CommandLineCases : public ::testing::TestWithParam<LineCase> {};

TEST_P(CommandLineCases, Reads) {
  const LineCase& c = GetParam();
  const CommandLine line = Parse(c.words);
  EXPECT_EQ(line.action, c.action);
  std::vector<std::string> files;
  for (const std::string& file : c.files) {
    // A row can name c.stp without knowing where the test runs; a path that starts with a slash is
    // compared as written.
    files.push_back(file.front() == '/' ? file : Cwd(file));
  }
  EXPECT_THAT(line.files, ElementsAreArray(files));
  EXPECT_EQ(line.quiet, c.quiet);
  EXPECT_EQ(line.explain, c.explain);
  EXPECT_THAT(line.error, HasSubstr(c.error));
}

using Action = CommandLine::Action;

// Help and version drop the files, even one given before the option. After a bare -- the words -q
// and --help are files and quiet stays false. A usage error still reports the flags read:
// --explain alone fails with explain set.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineCases,
    ::testing::Values(
        LineCase{"NoArguments", {}, Action::kRun, {}},
        LineCase{"Files", {"/a/b.igs", "c.stp"}, Action::kRun, {"/a/b.igs", "c.stp"}},
        LineCase{"DotsAreResolved", {"/a/x/../b.igs"}, Action::kRun, {"/a/b.igs"}},
        LineCase{"Help", {"--help", "a.igs"}, Action::kHelp, {}},
        LineCase{"ShortHelp", {"-h"}, Action::kHelp, {}},
        LineCase{"Version", {"-V"}, Action::kVersion, {}},
        LineCase{"HelpWinsOverABadFile", {"x.igs", "--version"}, Action::kVersion, {}},
        LineCase{"Quiet", {"-q", "a.igs"}, Action::kRun, {"a.igs"}, true},
        LineCase{"OptionAfterFile", {"a.igs", "--quiet"}, Action::kRun, {"a.igs"}, true},
        LineCase{"DashDashEndsOptions", {"--", "-q", "--help"}, Action::kRun, {"-q", "--help"}},
        LineCase{"Explain", {"--explain", "a.igs"}, Action::kRun, {"a.igs"}, false, true},
        LineCase{"ExplainWithoutFiles",
                 {"--explain"},
                 Action::kUsageError,
                 {},
                 false,
                 true,
                 "--explain needs"},
        LineCase{"UnknownLong",
                 {"--bogus", "a.igs"},
                 Action::kUsageError,
                 {},
                 false,
                 false,
                 "unknown option --bogus"},
        LineCase{
            "UnknownShort", {"-x"}, Action::kUsageError, {}, false, false, "unknown option -x"},
        LineCase{"SummaryWithoutValue",
                 {"--summary"},
                 Action::kUsageError,
                 {},
                 false,
                 false,
                 "--summary needs a value"}),
    [](const ::testing::TestParamInfo<LineCase>& tested) {
      // The row name becomes part of the test name, so it must be unique and made of letters and
      // digits without spaces or dashes.
      return std::string(tested.param.name);
    });

TEST(CommandLineTest, SummaryPathIsMadeAbsolute) {
  // Both spellings are accepted, the value as the next word or after an equals sign. In the first,
  // out.json must not be taken for an input file.
  EXPECT_EQ(Parse({"--summary", "out.json", "a.igs"}).summary_path, Cwd("out.json"));
  EXPECT_EQ(Parse({"--summary=/tmp/s.json"}).summary_path, "/tmp/s.json");
}

TEST(CommandLineTest, HeadlessIsAnOptionNotAFile) {
  const CommandLine forced = Parse({"--headless", "a.igs"});
  EXPECT_TRUE(forced.headless);
  EXPECT_THAT(forced.files, ElementsAreArray({Cwd("a.igs")}));
  EXPECT_FALSE(Parse({"a.igs"}).headless);
}

TEST(CommandLineTest, HelpNamesTheOptionsAndEveryExitCode) {
  const ProgramInfo info{"tessaro", "Tessaro", "Unfolds.", "IGES", "Parameter.ini", "1.2.3"};
  const std::string help = HelpText(info);
  // The spaces around each exit code tie the match to its column in the list; a bare 1 would also
  // be found in other text.
  for (const char* needle :
       {"Usage: tessaro [OPTION]... [FILE]...", "--help", "--version", "--quiet", "--summary FILE",
        "--explain", "--headless", "  0  ", "  1  ", "  2  ", "  3  ", "  4  ", "SIGTERM",
        "TESSARO_PRODUCT_CONFIG"}) {
    EXPECT_THAT(help, HasSubstr(needle));
  }
  EXPECT_EQ(VersionText(info), "tessaro (Tessaro) 1.2.3\n");
}

}  // namespace
}  // namespace headless
