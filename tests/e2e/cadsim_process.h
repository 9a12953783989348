#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cadsim/journal.h"
#include "platform/posix/posix_processes.h"
#include "tests/support/temp_folder.h"

namespace e2e {

// The stand-in CAD started as a real process, with its scenario, journal and
// settings folder in a temporary folder. Every wait is bounded.
class CadsimProcess {
 public:
  static constexpr std::chrono::seconds kStartBound{15};

  explicit CadsimProcess(const test_support::TempFolder& folder);
  ~CadsimProcess();

  // Starts it with the scenario text and waits until it owns the CAD's name.
  bool Start(const std::string& scenario = "");
  // Ends it at once (as a crash would) and waits until it is gone.
  bool Kill();
  // Waits until the process has ended by itself.
  bool WaitGone(std::chrono::milliseconds bound = std::chrono::seconds(10));

  platform::ProcessId Id() const { return id_.value_or(0); }
  std::vector<cadsim::JournalEntry> Journal() const;
  // Waits until the journal holds an entry of the operation.
  bool WaitForJournal(const std::string& op, std::chrono::milliseconds bound);

 private:
  const test_support::TempFolder& folder_;
  platform::PosixProcesses processes_;
  std::optional<platform::ProcessId> id_;
};

// Whether some process owns the name now.
bool NameHasOwner(const std::string& name);

}  // namespace e2e
