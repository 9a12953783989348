#pragma once

namespace report {

// The exit codes of both programs; the same scheme for a scheduler whichever program it runs.
enum class ExitCode : int {
  kSuccess = 0,        // every handed file done; also the normal close of an idle program
  kFilesFailed = 1,    // the run went through, but the add-in reported some files as failed
  kUsage = 2,          // the command line could not be read
  kAborted = 3,        // a run was aborted or nothing could be handed over
  kStartupFailed = 4,  // the program did not come up
};

constexpr int ToInt(ExitCode code) {
  return static_cast<int>(code);
}

}  // namespace report
