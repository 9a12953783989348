/*
 * Checks the run summary from outcome to disk. A RunOutcome is filled by calls like those of a
 * real run, SummaryJson turns it and the facts into text, and the tests parse that text back, so
 * they depend on keys and values, not on spacing. UtcTimeText is checked against fixed instants,
 * and WriteFileAtomically against what it leaves in a temporary folder.
 */
#include "frontends/headless/summary_json.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/support/temp_folder.h"

namespace headless {
namespace {

TEST(SummaryJsonTest, ParsesBackWithEveryFileAndItsResult) {
  report::RunOutcome outcome;
  outcome.SettingsUsed("/job", "/job/Parameter.ini");
  outcome.HandingOver(1, 2, "/job/a.igs");
  // The path holds a control character, which JSON allows inside a string only in escaped form.
  // This file is handed over but never finished, so its result must read "unknown".
  outcome.HandingOver(2, 2, "/job/b\x01.igs");
  outcome.FileFinished("/job/a.igs", report::FileVerdict::kDone, "OK");
  outcome.Skipped("/job/c.sat", "type off");
  const auto start = std::chrono::system_clock::from_time_t(1'700'000'000);
  const SummaryFacts facts{
      "tessaro", "1.0.0", start, start + std::chrono::seconds(90), 1, "1 of 2 files failed"};

  const nlohmann::json json = nlohmann::json::parse(SummaryJson(facts, outcome));
  EXPECT_EQ(json.at("program"), "tessaro");
  EXPECT_EQ(json.at("version"), "1.0.0");
  EXPECT_EQ(json.at("started"), "2023-11-14T22:13:20Z");
  EXPECT_EQ(json.at("ended"), "2023-11-14T22:14:50Z");
  EXPECT_EQ(json.at("target_folders"), nlohmann::json::array({"/job"}));
  EXPECT_EQ(json.at("settings_files"), nlohmann::json::array({"/job/Parameter.ini"}));
  EXPECT_EQ(json.at("exit_code"), 1);
  // Two files handed over and one skipped make three entries. The assertion ends the test before
  // the indexing below could run past the array.
  ASSERT_EQ(json.at("files").size(), 3u);
  EXPECT_EQ(json.at("files")[0].at("result"), "done");
  EXPECT_EQ(json.at("files")[1].at("path"), "/job/b\x01.igs");
  EXPECT_EQ(json.at("files")[1].at("result"), "unknown");
  EXPECT_EQ(json.at("files")[2].at("result"), "skipped");
  EXPECT_EQ(json.at("files")[2].at("detail"), "type off");
}

TEST(SummaryJsonTest, BytesThatAreNotUtf8DoNotStopTheSummary) {
  report::RunOutcome outcome;
  // The byte 0xFF never occurs in UTF-8, and nlohmann's dump throws on such bytes by default.
  outcome.Skipped("/job/\xff.igs", "no such file");
  const SummaryFacts facts{"tessaro", "1", {}, {}, 3, ""};
  EXPECT_NO_THROW(nlohmann::json::parse(SummaryJson(facts, outcome)));
}

TEST(SummaryJsonTest, UtcTimesAreWrittenInIsoForm) {
  using std::chrono::seconds;
  using std::chrono::system_clock;
  // The value -1 catches division that rounds towards zero: it must give the last second of the
  // previous day.
  const struct {
    std::int64_t seconds;
    const char* text;
  } cases[] = {
      {0, "1970-01-01T00:00:00Z"},
      {1700000000, "2023-11-14T22:13:20Z"},
      // A leap day, the last second of a year, and a time before 1970.
      {951782400, "2000-02-29T00:00:00Z"},
      {1704067199, "2023-12-31T23:59:59Z"},
      {-1, "1969-12-31T23:59:59Z"},
  };
  for (const auto& one : cases) {
    EXPECT_EQ(UtcTimeText(system_clock::time_point(seconds(one.seconds))), one.text) << one.seconds;
  }
}

TEST(SummaryJsonTest, WritesAtomicallyAndLeavesNoTemporaryFile) {
  test_support::TempFolder folder;
  const std::string path = folder.PathOf("summary.json");
  ASSERT_TRUE(WriteFileAtomically(path, "{\"a\":1}\n"));
  // The second write must replace an existing file.
  ASSERT_TRUE(WriteFileAtomically(path, "{\"a\":2}\n"));
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "{\"a\":2}\n");
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& entry :
       std::filesystem::directory_iterator(folder.PathOf(""))) {
    ++entries;
  }
  EXPECT_EQ(entries, 1u);
}

TEST(SummaryJsonTest, AFolderThatCannotBeWrittenFailsWithoutAFile) {
  test_support::TempFolder folder;
  EXPECT_FALSE(WriteFileAtomically(folder.PathOf("missing/summary.json"), "{}"));
  EXPECT_FALSE(std::filesystem::exists(folder.PathOf("missing")));
}

}  // namespace
}  // namespace headless
