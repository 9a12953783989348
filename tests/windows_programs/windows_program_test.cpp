// The programs built for Windows, run as processes under Wine: what they answer without the CAD
// (help, version, the command line's errors, the dry run) and a start without a registered CAD.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "platform/path_text.h"
#include "tests/support/temp_folder.h"
#include "tests/windows_programs/program_run.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Far above a start of a program under Wine; a hung program fails the test instead of hanging.
constexpr std::chrono::seconds kRunBound{120};

struct Program {
  std::string name;
  std::string path;
  // The sample target folder, a file to hand over in it, and its settings file.
  std::string target;
  std::string file;
  std::string settings;
  // Why a run skips notes.txt, which the target folder does not hold.
  std::string notes_skipped;
};

void PrintTo(const Program& program, std::ostream* out) {
  *out << program.name;
}

const std::vector<Program>& Programs() {
  static const std::vector<Program> programs = {
      {"tessaro", TESSARO_PATH, "unfold", "bracket.igs", "Parameter.ini",
       "its type (txt) is not switched on"},
      {"formiva", FORMIVA_PATH, "parametric", "tray.xlsx", "ParametricParameter.ini",
       "no such file"},
  };
  return programs;
}

// Every path under the folder with its bytes, to show that a run wrote nothing there.
std::map<std::string, std::string> Contents(const std::string& folder) {
  std::map<std::string, std::string> contents;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    std::string bytes;
    if (entry.is_regular_file()) {
      std::ifstream in(entry.path(), std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    contents[platform::TextFromPath(entry.path())] = bytes;
  }
  return contents;
}

// A product folder with a copy of the program's sample target folder, named to the programs
// by the product configuration, whose CAD is a class no one registered.
class WindowsProgram : public ::testing::TestWithParam<Program> {
 protected:
  void SetUp() override {
    product_ = root_.MakeFolder("product");
    root_.MakeFolder("product/settings");
    job_ = root_.MakeFolder("job");
    fs::copy(fs::path(TF_SAMPLES_DIR) / "targets" / GetParam().target, fs::path(job_),
             fs::copy_options::recursive);
    const std::string config = root_.WriteFile(
        "product.ini", "[Product]\nBaseFolder=" + product_ + "\nSettingsFolder=" + product_ +
                           "\\settings\nRegistryKey=SOFTWARE\\Korvane\\KorvaneSheetMetal\n"
                           "[ProductKey]\nPath=" +
                           product_ + "\n[Cad]\nProgId=TessaroTests.NoSuchCad\nCallTimeout=5\n");
    SetEnvironmentVariableW(L"TESSARO_PRODUCT_CONFIG", fs::path(config).wstring().c_str());
  }
  void TearDown() override { SetEnvironmentVariableW(L"TESSARO_PRODUCT_CONFIG", nullptr); }

  windows_programs::ProgramRun Run(const std::vector<std::string>& arguments) {
    return windows_programs::RunProgram(GetParam().path, arguments, outputs_.Path(), kRunBound);
  }
  std::string JobFile(const std::string& name) const { return job_ + "\\" + name; }

  test_support::TempFolder root_;
  test_support::TempFolder outputs_;
  std::string product_;
  std::string job_;
};

TEST_P(WindowsProgram, HelpAndVersionPrintAndTouchNothing) {
  const std::map<std::string, std::string> before = Contents(root_.Path());
  for (const std::string option : {"--help", "-h", "--version", "-V"}) {
    const windows_programs::ProgramRun run = Run({option, JobFile(GetParam().file)});

    ASSERT_TRUE(run.ended) << option;
    EXPECT_EQ(run.exit_code, 0) << option;
    EXPECT_THAT(run.out, HasSubstr(GetParam().name)) << option;
    EXPECT_TRUE(run.err.empty()) << option << ": " << run.err;
    EXPECT_EQ(Contents(root_.Path()), before) << option;
  }
  // The help tells Windows' ways: the console's events and the configuration beside the
  // program, not the signals and places of Linux.
  const windows_programs::ProgramRun help = Run({"--help"});
  EXPECT_THAT(help.out, HasSubstr("Usage: " + GetParam().name + " [OPTION]... [FILE]..."));
  EXPECT_THAT(help.out, HasSubstr("Ctrl+C"));
  EXPECT_THAT(help.out, HasSubstr("product.ini in the program's folder"));
  EXPECT_THAT(help.out, ::testing::Not(HasSubstr("SIGTERM")));
  EXPECT_THAT(help.out, ::testing::Not(HasSubstr("session bus")));
}

TEST_P(WindowsProgram, TheVersionLineNamesTheProgram) {
  const windows_programs::ProgramRun run = Run({"--version"});
  ASSERT_TRUE(run.ended);
  ASSERT_FALSE(run.out.empty());
  EXPECT_THAT(run.out, ::testing::StartsWith(GetParam().name + " ("));
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
  EXPECT_EQ(run.out.back(), '\n');
}

TEST_P(WindowsProgram, AnUnknownOptionIsAUsageErrorAndStartsNothing) {
  const std::map<std::string, std::string> before = Contents(root_.Path());
  for (const std::vector<std::string>& line :
       {std::vector<std::string>{"--bogus", "a.igs"}, std::vector<std::string>{"--summary"}}) {
    const windows_programs::ProgramRun run = Run(line);

    ASSERT_TRUE(run.ended) << line.front();
    EXPECT_EQ(run.exit_code, 2) << line.front();
    EXPECT_THAT(run.err, HasSubstr(GetParam().name + ": ")) << line.front();
    EXPECT_EQ(Contents(root_.Path()), before) << line.front();
  }
  EXPECT_THAT(Run({"--bogus"}).err, HasSubstr("unknown option --bogus"));
}

TEST_P(WindowsProgram, ExplainListsTheRunWithoutTheCad) {
  const std::map<std::string, std::string> before = Contents(root_.Path());
  const windows_programs::ProgramRun run =
      Run({"--explain", JobFile(GetParam().file), JobFile("notes.txt")});

  ASSERT_TRUE(run.ended);
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_THAT(run.out, HasSubstr("2 arguments, 1 to hand over, 1 to skip"));
  EXPECT_THAT(run.out, HasSubstr("1. " + JobFile(GetParam().file)));
  EXPECT_THAT(run.out, HasSubstr(JobFile(GetParam().settings)));
  EXPECT_THAT(run.out, HasSubstr(JobFile("notes.txt") + "\n      " + GetParam().notes_skipped));
  EXPECT_EQ(Contents(root_.Path()), before);
}

TEST_P(WindowsProgram, ArgumentsBeyondTheCodePageArriveWhole) {
  // Windows hands the program wide texts; the program reads them as UTF-8.
  const std::string name = "n\xC3\xB6tes \xE6\x97\xA5\xE6\x9C\xAC.txt";
  const windows_programs::ProgramRun run = Run({"--explain", JobFile(name)});

  ASSERT_TRUE(run.ended);
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_THAT(run.out, HasSubstr("  - " + JobFile(name) + "\n"));
}

TEST_P(WindowsProgram, WithoutARegisteredCadTheStartFailsAndSaysWhy) {
  const std::string summary = outputs_.PathOf("summary.json");
  const windows_programs::ProgramRun run =
      Run({"--headless", "--summary", summary, JobFile(GetParam().file)});

  ASSERT_TRUE(run.ended);
  EXPECT_EQ(run.exit_code, 4) << run.err;
  EXPECT_THAT(run.err, HasSubstr(GetParam().name + ": the CAD cannot be reached: its class "
                                                   "TessaroTests.NoSuchCad is not registered"));
  // The summary says so too, written whole in place of the temporary file.
  std::ifstream in(fs::path(summary), std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_THAT(text, HasSubstr("\"exit_code\": 4"));
  for (const fs::directory_entry& entry : fs::directory_iterator(outputs_.Path())) {
    EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
  }
}

INSTANTIATE_TEST_SUITE_P(Programs, WindowsProgram, ::testing::ValuesIn(Programs()),
                         [](const ::testing::TestParamInfo<Program>& param) {
                           return param.param.name;
                         });

}  // namespace
