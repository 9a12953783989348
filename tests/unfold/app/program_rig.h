#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "cadsim/journal.h"
#include "platform/posix/posix_processes.h"
#include "tests/support/temp_folder.h"

namespace app_e2e {

// What a program run gave: whether it ended within the bound, and its exit code.
struct RunResult {
  bool ended = false;
  std::optional<int> exit_code;
};

// A demo product folder in a temporary folder, with the stand-in CAD as its CAD program and a
// work copy of one sample target folder, for running a real program on it. The product
// configuration, the CAD's journal and its scenario reach the programs (and the CAD they start)
// through the environment of this test process.
class ProgramRig {
 public:
  // target: the sample folder under samples/targets ("unfold", "parametric").
  explicit ProgramRig(const std::string& target, const std::string& scenario = "");
  ~ProgramRig();
  ProgramRig(const ProgramRig&) = delete;
  ProgramRig& operator=(const ProgramRig&) = delete;

  // The work copy of the target folder and a path inside it.
  const std::string& Job() const { return job_; }
  std::string JobFile(const std::string& name) const;
  bool Exists(const std::string& path) const;
  // The file names in the job folder.
  std::vector<std::string> JobFiles() const;

  // Starts the program and waits up to bound for its end. A program still running then is
  // ended (with the CAD it started), and the result says it did not end.
  RunResult Run(const std::string& executable, const std::vector<std::string>& arguments,
                std::chrono::seconds bound);

  std::vector<cadsim::JournalEntry> Journal() const;
  // The operations of the journal, in order.
  std::vector<std::string> Operations() const;
  // Whether the CAD the program started (the process id it reported) has gone.
  bool CadGone() const;

 private:
  test_support::TempFolder temp_;
  std::string product_;
  std::string job_;
  platform::PosixProcesses processes_;
};

}  // namespace app_e2e
