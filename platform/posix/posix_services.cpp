/*
 * Builds the POSIX adapters together: the product configuration is loaded from the environment,
 * then handed to the parts that are constructed from it. The program's folder comes from the /proc
 * link to the running file, with argv0 as the fallback.
 */
#include "platform/posix/posix_services.h"

#include <filesystem>
#include <system_error>
#include <utility>

namespace platform {

// Members are built in the order the struct declares them, so config must stay declared ahead of
// ambrel and registry.
PosixServices::PosixServices(const std::string& argv0, IniProfile::TooLargeReport too_large)
    : config(LoadProductConfig()),
      ambrel(config),
      registry(config),
      profile(std::move(too_large)),
      editor(DesktopTextEditor(ProcessEnvironment)),
      program_folder(RunningProgramFolder(argv0)) {
  // A CAD this program started is asked to end before it is killed.
  processes.SetEndGrace(config.cad_bounds.end_grace);
}

std::string RunningProgramFolder(const std::string& argv0) {
  std::error_code error;
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) {
    program = std::filesystem::absolute(argv0, error);
  }
  return program.parent_path().string();
}

}  // namespace platform
