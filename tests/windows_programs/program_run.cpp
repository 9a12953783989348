#include "tests/windows_programs/program_run.h"

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/win32/win32_text.h"
#include "platform/windows_command_line.h"

namespace windows_programs {
namespace {

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string WithoutCarriageReturns(std::string text) {
  std::erase(text, '\r');
  return text;
}

// A file the child inherits as one of its standard handles.
HANDLE InheritedFile(const std::filesystem::path& path) {
  SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
  return CreateFileW(path.wstring().c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                     &inherit, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& output_folder, std::chrono::seconds bound) {
  ProgramRun run;
  const std::optional<std::string> line = platform::WindowsCommandLine(program, arguments);
  if (!line) {
    return run;
  }
  const std::filesystem::path folder(platform::WideText(output_folder));
  const std::filesystem::path out_path = folder / L"run.out";
  const std::filesystem::path err_path = folder / L"run.err";
  HANDLE out = InheritedFile(out_path);
  HANDLE err = InheritedFile(err_path);
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = out;
  startup.hStdError = err;
  std::wstring command = platform::WideText(*line);
  PROCESS_INFORMATION process{};
  const BOOL started = CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                      nullptr, &startup, &process);
  CloseHandle(out);
  CloseHandle(err);
  if (!started) {
    return run;
  }
  CloseHandle(process.hThread);
  const DWORD bound_ms =
      static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(bound).count());
  if (WaitForSingleObject(process.hProcess, bound_ms) == WAIT_OBJECT_0) {
    DWORD code = 0;
    if (GetExitCodeProcess(process.hProcess, &code)) {
      run.ended = true;
      run.exit_code = static_cast<int>(code);
    }
  } else {
    TerminateProcess(process.hProcess, 1);
    WaitForSingleObject(process.hProcess, bound_ms);
  }
  CloseHandle(process.hProcess);
  // The console's text mode writes each line end as CR LF; the tests compare lines.
  run.out = WithoutCarriageReturns(ReadAll(out_path));
  run.err = WithoutCarriageReturns(ReadAll(err_path));
  return run;
}

}  // namespace windows_programs
