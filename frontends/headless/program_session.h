#pragma once

#include <chrono>
#include <iostream>
#include <optional>

#include "frontends/headless/command_line.h"
#include "frontends/headless/console_report.h"
#include "shared/report/run_outcome.h"

namespace headless {

// What the program file of either program does around its application object: the command
// line's early answers (--help, --version, usage errors), the report of the run on stderr, the
// exit code and the JSON summary.
class ProgramSession {
 public:
  ProgramSession(ProgramInfo info, CommandLine line, std::ostream& err = std::cerr);

  // The exit code when the command line is answered without running the program: --help and
  // --version print on stdout, a usage error one line on stderr. Nothing when it runs.
  std::optional<int> EarlyExit(std::ostream& out = std::cout);

  const CommandLine& Line() const { return line_; }
  const ProgramInfo& Info() const { return info_; }
  report::RunOutcome& Outcome() { return outcome_; }
  ConsoleReport& Console() { return console_; }

  // After the program ended: the closing lines, the summary file, and the exit code.
  int Finish(bool started_up);

 private:
  ProgramInfo info_;
  CommandLine line_;
  std::ostream& err_;
  ConsoleReport console_;
  report::RunOutcome outcome_;
  std::chrono::system_clock::time_point started_;
  std::chrono::steady_clock::time_point started_ticks_;
};

}  // namespace headless
