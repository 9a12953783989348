#pragma once

#include <chrono>
#include <string>

#include "shared/report/run_outcome.h"

namespace headless {

// What the JSON summary says besides the outcome's records.
struct SummaryFacts {
  std::string program;
  std::string version;
  std::chrono::system_clock::time_point started;
  std::chrono::system_clock::time_point ended;
  int exit_code = 0;
  std::string exit_reason;
};

// The run summary as JSON text: program, version, start and end (UTC, ISO 8601), target
// folders, settings files, each file with its result, skipped arguments, failures, exit code.
std::string SummaryJson(const SummaryFacts& facts, const report::RunOutcome& outcome);

// Writes text to path through a temporary file beside it and a rename, so that a reader never
// sees half a file; false (and the file untouched) when that fails.
bool WriteFileAtomically(const std::string& path, const std::string& text);

// "2026-12-16T13:32:25Z".
std::string UtcTimeText(std::chrono::system_clock::time_point time);

}  // namespace headless
