#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace test_support {

// The stand-in CAD's journal of one run in a form that two systems' runs of the same job share:
// one line per entry without its sequence number and caller, the job and product folders as
// @JOB@ and @PRODUCT@ with '/' between names, the CAD's process id, the event sink's address
// and the batch's start time as @PID@, @SINK@ and @TIME@, and a null text as an empty one (COM
// carries both alike).
struct JournalFolders {
  std::string job;
  std::string product;
};
std::vector<std::string> JournalNormalForm(const std::string& journal_text,
                                           const JournalFolders& folders);

// The lines of a file of such lines (tests/data), or of any text file; empty when unreadable.
std::vector<std::string> ReadLines(const std::string& path);

// Whether a run's lines are those on record in the file; with TF_UPDATE_JOURNALS set in the
// environment the file is written from them instead (to record a change of the calls on purpose).
::testing::AssertionResult MatchesJournalOnRecord(const std::vector<std::string>& lines,
                                                  const std::string& record_path);

}  // namespace test_support
