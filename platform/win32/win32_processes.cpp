#include "platform/win32/win32_processes.h"

#include <windows.h>
// These need windows.h before them.
#include <objbase.h>
#include <shellapi.h>
#include <tlhelp32.h>

#include <utility>

#include "platform/win32/win32_program_search.h"
#include "platform/win32/win32_shell_open.h"
#include "platform/win32/win32_text.h"
#include "platform/windows_command_line.h"

namespace platform {
namespace {

// TerminateProcess only starts the end; a process is given this long to be gone before End
// answers (it cannot refuse, so only a system in trouble takes longer).
constexpr DWORD kTerminatedWithinMs = 10'000;

WORD ShowWindowOf(ShowState show) {
  return show == ShowState::kMinimizedNoActivate ? SW_SHOWMINNOACTIVE : SW_SHOWNORMAL;
}

bool HasFolder(const std::string& executable) {
  return executable.find_first_of("\\/:") != std::string::npos;
}

bool HasEnded(HANDLE process) {
  return WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
}

// Asks every top-level window of the process to close; whether there was one to ask.
bool AskWindowsToClose(ProcessId id) {
  struct Search {
    ProcessId id;
    bool asked;
  } search{id, false};
  EnumWindows(
      [](HWND window, LPARAM data) -> BOOL {
        auto& s = *reinterpret_cast<Search*>(data);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        // Owned windows (dialogs, tool windows) close with their owner.
        if (owner == s.id && GetWindow(window, GW_OWNER) == nullptr &&
            PostMessageW(window, WM_CLOSE, 0, 0) != 0)
          s.asked = true;
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.asked;
}

// A handle of a process that is not ours, closed when it goes out of scope.
class OpenedProcess {
 public:
  OpenedProcess(ProcessId id, DWORD access)
      : handle_(OpenProcess(access, FALSE, id)), error_(handle_ == nullptr ? GetLastError() : 0) {}
  ~OpenedProcess() {
    if (handle_ != nullptr)
      CloseHandle(handle_);
  }
  OpenedProcess(const OpenedProcess&) = delete;
  OpenedProcess& operator=(const OpenedProcess&) = delete;

  HANDLE Get() const { return handle_; }
  DWORD Error() const { return error_; }

 private:
  HANDLE handle_;
  DWORD error_;
};

}  // namespace

Win32Processes::Win32Processes() = default;

Win32Processes::~Win32Processes() {
  std::lock_guard lock(mutex_);
  for (const auto& [id, handle] : children_)
    CloseHandle(handle);
}

void Win32Processes::Keep(ProcessId id, void* handle) {
  std::lock_guard lock(mutex_);
  const auto [it, inserted] = children_.emplace(id, handle);
  if (!inserted) {
    // The id of an ended child of ours that was not yet released has passed to the new one.
    CloseHandle(it->second);
    it->second = handle;
  }
}

void Win32Processes::ReleaseFinished() {
  std::lock_guard lock(mutex_);
  for (auto it = children_.begin(); it != children_.end();) {
    if (HasEnded(it->second)) {
      CloseHandle(it->second);
      it = children_.erase(it);
    } else {
      ++it;
    }
  }
}

std::optional<ProcessId> Win32Processes::Start(const std::string& executable,
                                               const std::vector<std::string>& arguments,
                                               ShowState show) {
  ReleaseFinished();
  const std::optional<std::string> line = WindowsCommandLine(executable, arguments);
  if (!line)
    return std::nullopt;
  std::wstring command_line = WideText(*line);
  // The system's limit of a command line, with its closing NUL.
  if (command_line.size() >= 32'767)
    return std::nullopt;
  // A path runs that file; a bare name is looked up in the trusted folders only.
  const std::optional<std::string> program =
      HasFolder(executable) ? std::optional<std::string>(executable) : SearchProgram(executable);
  if (!program)
    return std::nullopt;
  const std::wstring application = WideText(*program);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = ShowWindowOf(show);
  PROCESS_INFORMATION started{};
  if (CreateProcessW(application.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                     nullptr, &startup, &started) == 0)
    return std::nullopt;
  CloseHandle(started.hThread);
  const auto id = static_cast<ProcessId>(started.dwProcessId);
  Keep(id, started.hProcess);
  return id;
}

bool Win32Processes::End(ProcessId id) {
  if (id == 0)
    return false;
  ReleaseFinished();
  HANDLE handle = nullptr;
  {
    std::lock_guard lock(mutex_);
    if (const auto it = children_.find(id); it != children_.end()) {
      handle = it->second;
      children_.erase(it);
    }
  }
  if (handle == nullptr) {
    handle = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id);
    if (handle == nullptr)
      return false;
  }
  bool ended = false;
  if (HasEnded(handle)) {
    // Already gone: there was nothing to end.
  } else if (end_grace_.count() > 0 && AskWindowsToClose(id) &&
             WaitForSingleObject(handle, static_cast<DWORD>(end_grace_.count())) == WAIT_OBJECT_0) {
    ended = true;
  } else if (TerminateProcess(handle, 1) != 0) {
    WaitForSingleObject(handle, kTerminatedWithinMs);
    ended = true;
  } else {
    // It may have ended between the look and the request.
    ended = false;
  }
  CloseHandle(handle);
  return ended;
}

bool Win32Processes::IsRunning(ProcessId id) {
  if (id == 0)
    return false;
  ReleaseFinished();
  {
    std::lock_guard lock(mutex_);
    if (children_.count(id) > 0)
      return true;
  }
  const OpenedProcess process(id, SYNCHRONIZE);
  if (process.Get() == nullptr) {
    // A process of another user or of the system is there even though we may not touch it.
    return process.Error() == ERROR_ACCESS_DENIED;
  }
  return !HasEnded(process.Get());
}

std::optional<std::vector<std::string>> Win32Processes::RunningExecutableNames() {
  ReleaseFinished();
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE)
    return std::nullopt;
  std::vector<std::string> names;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot, &entry); more != 0;
       more = Process32NextW(snapshot, &entry)) {
    // Id 0 is the system's idle process, no executable.
    if (entry.th32ProcessID == 0)
      continue;
    std::string name = NarrowText(entry.szExeFile);
    if (const std::size_t separator = name.find_last_of("\\/"); separator != std::string::npos)
      name.erase(0, separator + 1);
    if (!name.empty())
      names.push_back(std::move(name));
  }
  CloseHandle(snapshot);
  return names;
}

ViewerLaunch Win32Processes::OpenWithDefaultViewer(const std::string& path, ShowState show) {
  ViewerLaunch launch;
  ReleaseFinished();
  if (!MayOpenWithViewer(path))
    return launch;
  const std::wstring file = WideText(path);
  SHELLEXECUTEINFOW request{};
  request.cbSize = sizeof request;
  // No dialog of the system's (an unknown type would ask which program to use), and the
  // process of the viewer when one is started for it.
  request.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
  request.lpVerb = L"open";
  request.lpFile = file.c_str();
  request.nShow = ShowWindowOf(show);
  // The system hands some types to extensions that need COM on the calling thread; a thread
  // that has COM already keeps its own choice.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  const bool opened = ShellExecuteExW(&request) != 0;
  if (SUCCEEDED(com))
    CoUninitialize();
  if (!opened)
    return launch;
  launch.ok = true;
  if (request.hProcess != nullptr) {
    const DWORD id = GetProcessId(request.hProcess);
    if (id != 0) {
      launch.process = static_cast<ProcessId>(id);
      Keep(*launch.process, request.hProcess);
    } else {
      CloseHandle(request.hProcess);
    }
  }
  return launch;
}

}  // namespace platform
