/*
 * Pins down the scenario text format: one key per line, followed by its values. Each test passes
 * text to ParseScenario, or a path to LoadScenarioFile, and looks at the result, which carries
 * both a scenario and an error string. An empty error means success, so the tests that read values
 * check it first.
 */
#include "cadsim/scenario.h"

#include <gtest/gtest.h>

#include "shared/cad/status.h"

namespace cadsim {
namespace {

TEST(ScenarioTest, EmptyTextGivesAHealthyCad) {
  // Comment lines and blank lines are skipped, which leaves the defaults. Among them, -1 in
  // exit_after_entries stands for no limit set.
  const auto result = ParseScenario("# nothing\n\n");
  ASSERT_EQ(result.error, "");
  EXPECT_EQ(result.scenario.language, "english");
  EXPECT_EQ(result.scenario.ready_delay_ms, 0);
  EXPECT_TRUE(result.scenario.visible);
  EXPECT_TRUE(result.scenario.failures.empty());
  EXPECT_EQ(result.scenario.exit_after_entries, -1);
}

TEST(ScenarioTest, ReadsEveryKey) {
  // Numbers may be decimal or hex, so 0x10 is read as 16. A repeated key such as material or fail
  // adds to its list, and a text value runs to the end of the line, spaces included, as in "SUS
  // 304".
  const auto result = ParseScenario(
      "language japanese\n"
      "help_language chinese-simplified\n"
      "ready_delay_ms 1500\n"
      "addin_delay_ms 0x10\n"
      "visible 0\n"
      "stays_visible yes\n"
      "window_handle 0\n"
      "material SUS 304\n"
      "material SPCC\n"
      "fail UnfoldBatchService.SetWorkFolder 2\n"
      "fail CadApplication.GetLanguage * -5\n"
      "exit ParametricService.Execute\n"
      "hang UnfoldBatchService.CommitEntry 30 3\n"
      "exit_after_entries 4\n"
      "macro_result 1\n"
      "log_folder /tmp/log folder\n"
      "settings_folder /s\n");
  ASSERT_EQ(result.error, "");
  const Scenario& s = result.scenario;
  EXPECT_EQ(s.language, "japanese");
  EXPECT_EQ(s.help_language, "chinese-simplified");
  EXPECT_EQ(s.ready_delay_ms, 1500);
  EXPECT_EQ(s.addin_delay_ms, 16);
  EXPECT_FALSE(s.visible);
  EXPECT_TRUE(s.stays_visible);
  EXPECT_EQ(s.window_handle, 0u);
  EXPECT_EQ(s.materials, (std::vector<std::string>{"SUS 304", "SPCC"}));
  ASSERT_EQ(s.failures.size(), 2u);
  // The number after the call name picks one occurrence: 2 matches the second call and not the
  // first. With no status given, the failure uses kFail.
  EXPECT_TRUE(s.failures[0].match.Matches("UnfoldBatchService.SetWorkFolder", 2));
  EXPECT_FALSE(s.failures[0].match.Matches("UnfoldBatchService.SetWorkFolder", 1));
  EXPECT_EQ(s.failures[0].status, cad::kFail);
  // A star matches whatever the count is, tried here with 7; the status then follows it.
  EXPECT_TRUE(s.failures[1].match.Matches("CadApplication.GetLanguage", 7));
  EXPECT_EQ(s.failures[1].status, -5);
  ASSERT_EQ(s.exits.size(), 1u);
  EXPECT_TRUE(s.exits[0].Matches("ParametricService.Execute", 1));
  ASSERT_EQ(s.hangs.size(), 1u);
  // For hang the seconds come first and the occurrence second, so "30 3" holds the third call for
  // 30 seconds.
  EXPECT_EQ(s.hangs[0].seconds, 30);
  EXPECT_TRUE(s.hangs[0].match.Matches("UnfoldBatchService.CommitEntry", 3));
  EXPECT_EQ(s.exit_after_entries, 4);
  EXPECT_EQ(s.macro_result, true);
  EXPECT_EQ(s.log_folder, "/tmp/log folder");
  EXPECT_EQ(s.settings_folder, "/s");
}

TEST(ScenarioTest, BadLinesAreNamed) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"colour red\n", "line 1: unknown key \"colour\""},
      {"\nready_delay_ms soon\n", "line 2: bad value for \"ready_delay_ms\""},
      {"ready_delay_ms -1\n", "line 1: bad value for \"ready_delay_ms\""},
      {"hang X.Y 100000\n", "line 1: bad value for \"hang\""},
      {"fail NoDot\n", "line 1: bad value for \"fail\""},
      {"fail X.Y 0\n", "line 1: bad value for \"fail\""},
      {"fail X.Y 1 0\n", "line 1: bad value for \"fail\""},
      {"visible maybe\n", "line 1: bad value for \"visible\""},
      {"material\n", "line 1: bad value for \"material\""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseScenario(c.text).error, c.error) << c.text;
  }
}

// Statuses are written as the CAD reports them, in hex; they fill the int32's bits.
TEST(ScenarioTest, StatusesTakeTheHexForm) {
  const struct {
    const char* text;
    std::int32_t status;
  } cases[] = {
      {"fail X.Y * 0x80004005\n", static_cast<std::int32_t>(0x80004005u)},
      {"fail X.Y 2 0X8001011F\n", static_cast<std::int32_t>(0x8001011Fu)},
      {"fail X.Y * 0xffffffff\n", -1},
      {"fail X.Y * -2147467259\n", static_cast<std::int32_t>(0x80004005u)},
      {"fail X.Y * 0x1\n", 1},
  };
  for (const auto& c : cases) {
    const ScenarioResult result = ParseScenario(c.text);
    ASSERT_EQ(result.error, "") << c.text;
    ASSERT_EQ(result.scenario.failures.size(), 1u) << c.text;
    EXPECT_EQ(result.scenario.failures[0].status, c.status) << c.text;
  }
  // In turn: a value needing 33 bits, a prefix with no digits, a character that is not a hex
  // digit, and a sign after the prefix.
  const char* bad_texts[] = {"fail X.Y * 0x100000000\n", "fail X.Y * 0x\n", "fail X.Y * 0xg\n",
                             "fail X.Y * 0x-1\n"};
  for (const char* text : bad_texts) {
    EXPECT_EQ(ParseScenario(text).error, "line 1: bad value for \"fail\"") << text;
  }
}

TEST(ScenarioTest, MissingFileIsAnError) {
  // Only the presence of an error is checked, so its wording may change freely.
  EXPECT_NE(LoadScenarioFile("/nonexistent/scenario.txt").error, "");
}

}  // namespace
}  // namespace cadsim
