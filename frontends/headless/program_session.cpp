/*
 * Frames one program run: it answers the command line early where it can, and otherwise closes the
 * run with an exit code and reports. The caller asks EarlyExit first and goes on only when that is
 * empty; the run then feeds the shared outcome, and Finish reads it to settle the code.
 */
#include "frontends/headless/program_session.h"

#include <utility>

#include "frontends/headless/summary_json.h"
#include "shared/report/exit_code.h"

namespace headless {

// The console takes its name and quiet flag from info_ and line_, and the outcome points to the
// console, so the members must stay declared in this order. The system clock gives the times in
// the summary file; the steady clock measures the duration, which a clock change must not distort.
ProgramSession::ProgramSession(ProgramInfo info, CommandLine line, std::ostream& err)
    : info_(std::move(info)),
      line_(std::move(line)),
      err_(err),
      console_(err, info_.name, line_.quiet),
      outcome_(&console_),
      started_(std::chrono::system_clock::now()),
      started_ticks_(std::chrono::steady_clock::now()) {}

std::optional<int> ProgramSession::EarlyExit(std::ostream& out) {
  switch (line_.action) {
    case CommandLine::Action::kHelp:
      out << HelpText(info_);
      return report::ToInt(report::ExitCode::kSuccess);
    case CommandLine::Action::kVersion:
      out << VersionText(info_);
      return report::ToInt(report::ExitCode::kSuccess);
    case CommandLine::Action::kUsageError:
      err_ << info_.name << ": " << line_.error << " (see " << info_.name << " --help)"
           << std::endl;
      return report::ToInt(report::ExitCode::kUsage);
    case CommandLine::Action::kRun:
      break;
  }
  return std::nullopt;
}

int ProgramSession::Finish(bool started_up) {
  const bool files_given = !line_.files.empty();
  const report::ExitCode code = outcome_.Decide(started_up, files_given);
  // Failures with a reason of their own have said it already; these two have not.
  const bool unsaid = (code == report::ExitCode::kAborted && outcome_.Failures().empty()) ||
                      code == report::ExitCode::kFilesFailed;
  const std::string reason = outcome_.DecisionReason(started_up, files_given);
  // A failed start gets no closing line, but the summary file below is still written.
  if (started_up) {
    // Files without a verdict count as failed here: 3 done, 1 failed and 1 unknown print "3 done,
    // 2 failed".
    console_.Summary(outcome_.CountWith(report::FileVerdict::kDone),
                     outcome_.CountWith(report::FileVerdict::kFailed) + outcome_.CountUnknown(),
                     outcome_.Skips().size(),
                     std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::steady_clock::now() - started_ticks_),
                     report::ToInt(code), unsaid ? reason : std::string());
  }
  if (!line_.summary_path.empty()) {
    const SummaryFacts facts{
        info_.name,          info_.version, started_, std::chrono::system_clock::now(),
        report::ToInt(code), reason};
    // A summary that cannot be written is reported but leaves the exit code as it was.
    if (!WriteFileAtomically(line_.summary_path, SummaryJson(facts, outcome_))) {
      console_.Error("the summary could not be written to " + line_.summary_path);
    }
  }
  return report::ToInt(code);
}

}  // namespace headless
