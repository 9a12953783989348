// Where the help file is looked for and how it is opened.

#include "resources/help_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/dialog.h"
#include "framework/html_help.h"
#include "platform/paths.h"
#include "platform/processes.h"
#include "tests/support/fake_processes.h"
#include "tests/support/native_file_system.h"
#include "tests/support/native_path.h"
#include "tests/support/recording_help.h"
#include "tests/support/temp_folder.h"

namespace {

using test_support::NativePath;
using ::testing::ElementsAre;

// The desktop's viewer, which starts process 7 for each file it opens.
constexpr platform::ViewerLaunch kViewerStarts{true, platform::ProcessId{7}};

// Compares path strings and needs none of these files on disk. A base with or without a closing
// separator gives the same two places, so "/P/" and "/P" share their expected values; an empty
// base gives paths that start at the root.
TEST(HelpFileTest, TheLanguageFolderComesFirstThenTheSharedHelpFolder) {
  const struct {
    std::string base;
    std::string language;
    resources::HelpFilePlaces expected;
  } cases[] = {
      {"/P/", "japanese", {"/P/lang/japanese/Korvane.chm", "/P/help/Korvane.chm"}},
      {"/P", "japanese", {"/P/lang/japanese/Korvane.chm", "/P/help/Korvane.chm"}},
      {"/opt/a b", "english", {"/opt/a b/lang/english/Korvane.chm", "/opt/a b/help/Korvane.chm"}},
      {"", "english", {"/lang/english/Korvane.chm", "/help/Korvane.chm"}},
  };
  for (const auto& c : cases) {
    // The table is written with '/', and NativePath turns both the base and the expected paths
    // into the platform's form before they are compared.
    const resources::HelpFilePlaces expected{NativePath(c.expected.language_file),
                                             NativePath(c.expected.fallback_file)};
    EXPECT_EQ(resources::HelpFileCandidates(NativePath(c.base), c.language), expected) << c.base;
  }
}

class HelpFileOnDiskTest : public ::testing::Test {
 protected:
  // Must stay declared above base_, whose initialiser calls MakeFolder on it; members are
  // initialised in the order of their declaration.
  test_support::TempFolder temp_;
  test_support::NativeFileSystem file_system_;
  std::string base_ = temp_.MakeFolder("product");
  // Serves as the owner passed to the help calls; the tests compare its address and do not show
  // it.
  framework::Dialog main_window_;
};

// The rows cover both files present, the shared one alone, and neither. The first row shows that
// the language folder wins even when the fallback exists.
TEST_F(HelpFileOnDiskTest, TheFirstPlaceHoldingAFileIsOpenedAtTheProgramsTopic) {
  const struct {
    bool language_file;
    bool fallback_file;
    std::optional<std::string> expected;
  } cases[] = {
      {true, true, "product/lang/japanese/Korvane.chm"},
      {false, true, "product/help/Korvane.chm"},
      {false, false, std::nullopt},
  };
  for (const auto& c : cases) {
    // A new folder for each row, so that files written for one row cannot satisfy the next.
    test_support::TempFolder temp;
    const std::string base = temp.MakeFolder("product");
    if (c.language_file) {
      temp.WriteFile("product/lang/japanese/Korvane.chm", "chm");
    }
    if (c.fallback_file) {
      temp.WriteFile("product/help/Korvane.chm", "chm");
    } else {
      // A folder of the file's name is not the help file.
      temp.MakeFolder("product/help/Korvane.chm");
    }
    test_support::RecordingHelp help;
    // The base is passed with a closing separator here and without one in the viewer test below,
    // and both must work.
    const bool shown =
        resources::ShowHelpFile(file_system_, help, base + platform::kPathSeparator, "japanese",
                                resources::kFormivaHelpContext, &main_window_);
    EXPECT_EQ(shown, c.expected.has_value());
    if (c.expected) {
      // Fatal because topics[0] is read next; exactly one topic means that the second place is not
      // opened as well.
      ASSERT_EQ(help.topics.size(), 1u);
      EXPECT_EQ(help.topics[0].path, temp.PathOf(*c.expected));
      EXPECT_EQ(help.topics[0].context_id, 15200u);
      EXPECT_EQ(help.topics[0].owner, &main_window_);
    } else {
      // With no file in either place the help system must not be asked at all, besides the false
      // result.
      EXPECT_TRUE(help.topics.empty());
    }
  }
}

TEST_F(HelpFileOnDiskTest, TheDesktopViewerOpensTheFoundFile) {
  // There is no HTML page beside this file, so the viewer should receive the plain path that
  // WriteFile returned.
  const std::string chm = temp_.WriteFile("product/help/Korvane.chm", "chm");
  test_support::FakeProcesses processes;
  processes.SetViewerLaunch(kViewerStarts);
  framework::ViewerHtmlHelp help(processes, file_system_);
  // Starts at 0 so that the check below shows Initialize has written a value; Uninitialize gets
  // the same value back at the end.
  std::uint32_t cookie = 0;
  EXPECT_TRUE(help.Initialize(cookie));
  EXPECT_NE(cookie, 0u);
  EXPECT_TRUE(resources::ShowHelpFile(file_system_, help, base_, "english",
                                      resources::kTessaroHelpContext, &main_window_));
  EXPECT_THAT(processes.OpenedPaths(), ElementsAre(chm));

  // A viewer that cannot start fails that request only.
  processes.SetViewerLaunch({false, std::nullopt});
  // The help object stays initialised after this failure: the next request succeeds without a
  // second call to Initialize.
  EXPECT_FALSE(resources::ShowHelpFile(file_system_, help, base_, "english",
                                       resources::kTessaroHelpContext, &main_window_));
  processes.SetViewerLaunch(kViewerStarts);
  EXPECT_TRUE(resources::ShowHelpFile(file_system_, help, base_, "english",
                                      resources::kTessaroHelpContext, &main_window_));
  help.Uninitialize(cookie);
  EXPECT_FALSE(help.IsInitialized());
}

// The viewer is told the program's topic through the address of an HTML page.
TEST_F(HelpFileOnDiskTest, TheViewerOpensTheHtmlPageAtTheProgramsTopic) {
  struct Case {
    const char* what;
    std::vector<std::string> files;  // written under the temporary folder
    std::string asked;               // the help file path, under the temporary folder
    std::string expected;            // what the viewer gets; <tmp> for the temporary folder
  };
  // With a page the viewer gets an address ending in the topic, 1300 for Tessaro; without one it
  // gets the bare file path and no topic. In the last row the space becomes %20, # becomes %23 and
  // % becomes %25, since a bare # would start the topic part too early.
  const Case cases[] = {
      {"an HTML page beside the file",
       {"help/Korvane.chm", "help/Korvane.htm"},
       "help/Korvane.chm",
       "file://<tmp>/help/Korvane.htm#topic-1300"},
      {"the help file is a page",
       {"help/Korvane.HTML"},
       "help/Korvane.HTML",
       "file://<tmp>/help/Korvane.HTML#topic-1300"},
      {"no page: the file at its start",
       {"help/Korvane.chm"},
       "help/Korvane.chm",
       "<tmp>/help/Korvane.chm"},
      {"odd characters are encoded",
       {"my help#1/K%.htm"},
       "my help#1/K%.htm",
       "file://<tmp>/my%20help%231/K%25.htm#topic-1300"},
  };
  for (const Case& c : cases) {
    test_support::TempFolder temp;
    for (const std::string& file : c.files) {
      temp.WriteFile(file, "help");
    }
    // Made anew for each row, so OpenedPaths holds this row's request alone.
    test_support::FakeProcesses processes;
    processes.SetViewerLaunch(kViewerStarts);
    framework::ViewerHtmlHelp help(processes, file_system_);
    // ShowTopic is called without Initialize and with no owner window, and must still open the
    // file.
    EXPECT_TRUE(help.ShowTopic(temp.PathOf(c.asked), resources::kTessaroHelpContext, nullptr))
        << c.what;
    // In an address the folder is written with '/' and a drive after one more '/'.
    std::string expected = c.expected;
    // Decided before the placeholder is replaced, because the folder is written differently in an
    // address and in a plain path.
    const bool address = expected.starts_with("file://");
    std::string folder = temp.Path();
    if (address) {
      std::replace(folder.begin(), folder.end(), platform::kPathSeparator, '/');
      if (!folder.starts_with("/"))
        folder.insert(0, "/");
    }
    // 5 is the length of "<tmp>", which each row contains once. The folder goes in without percent
    // encoding, so the comparison relies on the temporary path having no characters that need it.
    expected.replace(expected.find("<tmp>"), 5, folder);
    if (!address)
      expected = NativePath(expected);
    EXPECT_THAT(processes.OpenedPaths(), ElementsAre(expected)) << c.what;
  }
}

}  // namespace
