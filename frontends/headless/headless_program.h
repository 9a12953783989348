#pragma once

#include "frontends/headless/command_line.h"
#include "frontends/shell/program_entry.h"

namespace headless {

// A program without a screen, as its program file runs it: the command line's early answers,
// the dry run, or the application object on the POSIX adapters and the CAD on the session bus
// with the headless front end; the run's report on stderr, its JSON summary and the signals
// that close it. The result is the process's exit code.
int RunProgram(const ProgramInfo& info, const shell::ProgramEntry& entry, int argc, char** argv);

}  // namespace headless
