#include "platform/posix/posix_services.h"

#include <filesystem>
#include <system_error>

namespace platform {

PosixServices::PosixServices(const std::string& argv0)
    : config(LoadProductConfig()),
      ambrel(config),
      registry(config),
      editor(DesktopTextEditor(ProcessEnvironment)),
      program_folder(RunningProgramFolder(argv0)) {}

std::string RunningProgramFolder(const std::string& argv0) {
  std::error_code error;
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) {
    program = std::filesystem::absolute(argv0, error);
  }
  return program.parent_path().string();
}

}  // namespace platform
