/*
 * Checks the lines the headless program writes about a run. One fixed run is reported twice, in
 * full and quietly, and the whole output is compared, so a changed, missing or additional line
 * fails the test. The wording of durations is checked separately.
 */
#include "frontends/headless/console_report.h"

#include <gtest/gtest.h>

#include <sstream>

namespace headless {
namespace {

// Touches each kind of report once, so the two tests differ only in the quiet flag.
void ReportARun(ConsoleReport& report) {
  report.HandingOver(3, 200, "/parts/part_a.igs");
  report.FileFinished("/parts/part_a.igs", report::FileVerdict::kDone, "OK");
  report.FileFinished("/parts/part_b.igs", report::FileVerdict::kFailed, "Error: empty");
  report.Skipped("/parts/x.sat", "its type is not switched on");
  report.RunAborted("There is no material table.");
  report.Summary(1, 1, 1, std::chrono::milliseconds(12'345), 1, "1 of 2 files failed");
}

TEST(ConsoleReportTest, TellsProgressResultsSkipsAndTheSummary) {
  std::ostringstream out;
  ConsoleReport report(out, "tessaro", false);
  ReportARun(report);
  // Progress and success shorten the path to the file name, while failures and skips keep it
  // whole. 12,345 ms reads as 12.3 s.
  EXPECT_EQ(out.str(),
            "tessaro: 3/200 part_a.igs\n"
            "tessaro: done part_a.igs: OK\n"
            "tessaro: failed /parts/part_b.igs: Error: empty\n"
            "tessaro: skipped /parts/x.sat: its type is not switched on\n"
            "tessaro: There is no material table.\n"
            "tessaro: 1 done, 1 failed, 1 skipped in 12.3 s\n"
            "tessaro: exit code 1: 1 of 2 files failed\n");
}

TEST(ConsoleReportTest, QuietKeepsOnlyWhatWentWrong) {
  std::ostringstream out;
  ConsoleReport report(out, "tessaro", true);
  ReportARun(report);
  // Skips and the totals are left out too, but the exit code line stays.
  EXPECT_EQ(out.str(),
            "tessaro: failed /parts/part_b.igs: Error: empty\n"
            "tessaro: There is no material table.\n"
            "tessaro: exit code 1: 1 of 2 files failed\n");
}

TEST(ConsoleReportTest, Durations) {
  EXPECT_EQ(DurationText(std::chrono::milliseconds(0)), "0.0 s");
  EXPECT_EQ(DurationText(std::chrono::milliseconds(59'949)), "59.9 s");
  // From 125 s, two minutes leave 5 s, padded to two digits and without tenths.
  EXPECT_EQ(DurationText(std::chrono::milliseconds(125'000)), "2 min 05 s");
}

}  // namespace
}  // namespace headless
