#pragma once

#include <chrono>
#include <cstddef>
#include <map>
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
  // What the program wrote on stdout and stderr.
  std::string out;
  std::string err;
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

  // The same in two steps, for a test that acts while the program runs. Start gives the
  // process id (0 when it could not start); Wait ends it when it is still running at the bound.
  platform::ProcessId Start(const std::string& executable,
                            const std::vector<std::string>& arguments);
  RunResult Wait(platform::ProcessId id, std::chrono::seconds bound);

  // Starts the stand-in CAD as a CAD already running, so that the programs attach to it and
  // leave it running when they end; it is ended with the rig. False when it did not come up.
  bool StartCad(std::chrono::seconds bound);
  // Waits until the journal holds `count` calls of op; false at the bound.
  bool WaitForCall(const std::string& op, std::size_t count, std::chrono::seconds bound) const;
  // How many calls of op the journal holds with these JSON arguments.
  std::size_t CountCalls(const std::string& op, const std::string& args) const;

  // Adds lines to the product configuration the programs read (e.g. a [Cad] section).
  void AppendProductConfig(const std::string& text);
  // Every settings file under the rig's folder (the product configuration aside) with its
  // bytes, by its path relative to the rig's folder.
  std::map<std::string, std::string> SettingsFiles() const;
  // Temporary files ("*.tmp") left anywhere under the rig's folder.
  std::vector<std::string> TemporaryFilesLeft() const;
  // The process id of the CAD the program started, as the CAD reported it; 0 before.
  platform::ProcessId StartedCad() const;

  // A path in the rig's temporary folder (outside the job folder).
  std::string TempPath(const std::string& name) const;
  const std::string& Product() const { return product_; }

  std::vector<cadsim::JournalEntry> Journal() const;
  // The journal in the form two systems' runs share (tests/support/journal_normal_form.h).
  std::vector<std::string> JournalNormalForm() const;
  // The operations of the journal, in order.
  std::vector<std::string> Operations() const;
  // Whether the CAD the program started (the process id it reported) has gone.
  bool CadGone() const;

 private:
  test_support::TempFolder temp_;
  int runs_ = 0;
  std::map<platform::ProcessId, int> run_of_process_;
  platform::ProcessId cad_ = 0;
  std::string product_;
  std::string job_;
  platform::PosixProcesses processes_;
};

// The position of the first entry of op at or after from in a journal's operations; their
// number when there is none.
std::size_t FindOperation(const std::vector<std::string>& operations, const std::string& op,
                          std::size_t from = 0);

}  // namespace app_e2e
