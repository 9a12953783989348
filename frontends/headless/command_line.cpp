/*
 * Turns argv into a CommandLine value and builds the texts for help and version. Parsing prints
 * nothing and doesn't exit: the outcome is left in the action field, with a one-line message in
 * error when the arguments can't be used. The two text functions depend on the ProgramInfo they
 * are given and not on a parsed line, so the caller decides when and where to print them.
 */
#include "frontends/headless/command_line.h"

#include <getopt.h>

#include "frontends/headless/system_help.h"
#include "platform/absolute_path.h"
#include "shared/report/exit_code.h"

namespace headless {
namespace {

// Long options without a short form get values above the range of a char, so that the switch can't
// mistake one for a letter such as 'q'.
constexpr int kSummaryOption = 1000;
constexpr int kExplainOption = 1001;
constexpr int kHeadlessOption = 1002;

}  // namespace

// A bad option returns at once, so a usage error anywhere among the options wins over --help and
// --version, which are only noted in the loop and acted on after it.
CommandLine ParseCommandLine(int argc, char* const argv[]) {
  static const option kOptions[] = {
      {"help", no_argument, nullptr, 'h'},
      {"version", no_argument, nullptr, 'V'},
      {"quiet", no_argument, nullptr, 'q'},
      {"summary", required_argument, nullptr, kSummaryOption},
      {"explain", no_argument, nullptr, kExplainOption},
      {"headless", no_argument, nullptr, kHeadlessOption},
      {nullptr, 0, nullptr, 0},
  };
  CommandLine line;
  // getopt keeps its place in globals: start afresh, and say nothing of its own.
  optind = 0;
  opterr = 0;
  bool help = false;
  bool version = false;
  for (;;) {
    // The leading colon makes getopt_long return ':' for a missing value, which separates that
    // case from an unknown option, returned as '?'.
    const int option = getopt_long(argc, argv, ":hVq", kOptions, nullptr);
    if (option == -1) {
      break;
    }
    switch (option) {
      case 'h':
        help = true;
        break;
      case 'V':
        version = true;
        break;
      case 'q':
        line.quiet = true;
        break;
      case kSummaryOption:
        // The value is made absolute here, like the files below; when the option is repeated, the
        // last one counts.
        line.summary_path = platform::AbsolutePath(optarg);
        break;
      case kExplainOption:
        line.explain = true;
        break;
      case kHeadlessOption:
        line.headless = true;
        break;
      case ':':
        line.action = CommandLine::Action::kUsageError;
        line.error = std::string("option ") + argv[optind - 1] + " needs a value";
        return line;
      default:
        line.action = CommandLine::Action::kUsageError;
        // For an unknown long option optopt is 0 and the whole argument is quoted. For a short one
        // it holds the letter: in "-xq" optind has not yet moved past the group when x is refused,
        // so argv[optind - 1] would be the argument before it.
        line.error = optopt != 0 ? std::string("unknown option -") + static_cast<char>(optopt)
                                 : std::string("unknown option ") + argv[optind - 1];
        return line;
    }
  }
  // Help goes before version when both are given, and with either the files stay unread.
  if (help) {
    line.action = CommandLine::Action::kHelp;
    return line;
  }
  if (version) {
    line.action = CommandLine::Action::kVersion;
    return line;
  }
  // GNU getopt by default moves file arguments behind the options as it reads, so "a.igs -q b.igs"
  // sets quiet and gives both files in their order.
  for (int index = optind; index < argc; ++index) {
    line.files.push_back(platform::AbsolutePath(argv[index]));
  }
  if (line.explain && line.files.empty()) {
    line.action = CommandLine::Action::kUsageError;
    line.error = "--explain needs the files to explain";
  }
  return line;
}

std::string HelpText(const ProgramInfo& program) {
  using report::ExitCode;
  using report::ToInt;
  const std::string& name = program.name;
  // The parts of the text that depend on the system come from here: the --headless entry, what a
  // start needs and the closing lines.
  const SystemHelp system = SystemHelpText(name);
  return "Usage: " + name + " [OPTION]... [FILE]...\n" + program.purpose + "\n\n" +
         "Without FILE the program waits for runs (\"Run now\", the timer, files handed over by\n"
         "the add-in) until it is closed. With FILEs it hands them to the add-in, each with the\n"
         "settings of its own folder, and closes. Relative paths are taken from the working\n"
         "folder.\n"
         "  files:     " +
         program.inputs + "\n  settings:  " + program.settings_file + "\n\n" +
         "Options:\n"
         "  -h, --help          show this help and exit\n"
         "  -V, --version       show the version and exit\n"
         "  -q, --quiet         print errors only (no progress, skipped files or summary)\n"
         "      --summary FILE  write a JSON summary of the run to FILE\n"
         "      --explain       list what a run over the FILEs would hand over, with the\n"
         "                      settings for each and the files it would skip; the CAD is\n"
         "                      not started\n" +
         system.headless_option +
         "      --              end of options: what follows are files\n\n"
         "Exit codes:\n"
         "  " +
         std::to_string(ToInt(ExitCode::kSuccess)) +
         "  every file handed over was done (or the program was closed while idle)\n"
         "  " +
         std::to_string(ToInt(ExitCode::kFilesFailed)) +
         "  the add-in reported some files as failed\n"
         "  " +
         std::to_string(ToInt(ExitCode::kUsage)) + "  the command line could not be read\n" + "  " +
         std::to_string(ToInt(ExitCode::kAborted)) +
         "  a run was aborted (CAD or add-in lost, material table or target folder\n"
         "     missing, nothing could be handed over)\n"
         "  " +
         std::to_string(ToInt(ExitCode::kStartupFailed)) + "  the program did not start " +
         system.start_needs + "\n" + system.closing;
}

std::string VersionText(const ProgramInfo& program) {
  return program.name + " (" + program.title + ") " + program.version + "\n";
}

}  // namespace headless
