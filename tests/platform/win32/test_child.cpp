// A small program that the process tests start as a real process:
//   echo OUT ARG...            writes its show state and its arguments after OUT to OUT
//   wait READY                 makes READY, then waits (at most a minute) until it is ended
//   window READY ASKED MODE    shows a window by its start-up show state, makes READY, and on a
//                              request to close makes ASKED and closes (MODE "close") or stays
//                              (MODE "ignore"); it ends by itself after a minute at most
// OUT holds "show=N" (the start-up show state, -1 when none was given) and a line end, then
// each argument in UTF-8 followed by a NUL. Files are written whole before they appear.
#include <windows.h>

#include <string>

#include "platform/win32/win32_text.h"

namespace {

constexpr UINT kLifetimeMs = 60'000;

bool WriteWhole(const std::wstring& path, const std::string& bytes) {
  const std::wstring part = path + L".part";
  const HANDLE file = CreateFileW(part.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return false;
  DWORD written = 0;
  const bool ok =
      WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) != 0 &&
      written == bytes.size();
  CloseHandle(file);
  return ok && MoveFileExW(part.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
}

int Echo(int argc, wchar_t** argv) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  GetStartupInfoW(&startup);
  const int show = (startup.dwFlags & STARTF_USESHOWWINDOW) != 0 ? startup.wShowWindow : -1;
  std::string bytes = "show=" + std::to_string(show) + "\n";
  for (int i = 3; i < argc; ++i) {
    bytes += platform::NarrowText(argv[i]);
    bytes.push_back('\0');
  }
  return WriteWhole(argv[2], bytes) ? 0 : 3;
}

struct WindowState {
  std::wstring asked;
  bool close = true;
};
WindowState window_state;

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_CLOSE:
      WriteWhole(window_state.asked, "asked");
      if (window_state.close)
        DestroyWindow(window);
      return 0;
    case WM_TIMER:
      DestroyWindow(window);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, message, w, l);
  }
}

int Window(wchar_t** argv) {
  window_state.asked = argv[3];
  window_state.close = std::wstring(argv[4]) == L"close";
  WNDCLASSW window_class{};
  window_class.lpfnWndProc = WindowProcedure;
  window_class.hInstance = GetModuleHandleW(nullptr);
  window_class.lpszClassName = L"TessaroFormivaTestChild";
  if (RegisterClassW(&window_class) == 0)
    return 3;
  const HWND window = CreateWindowExW(0, window_class.lpszClassName, L"test child",
                                      WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 200, 100,
                                      nullptr, nullptr, window_class.hInstance, nullptr);
  if (window == nullptr)
    return 3;
  // The first showing takes the state the program was started with. Windows gives it for
  // SW_SHOWDEFAULT; Wine 8 does not, so the child reads it as a program may.
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  GetStartupInfoW(&startup);
  ShowWindow(window,
             (startup.dwFlags & STARTF_USESHOWWINDOW) != 0 ? startup.wShowWindow : SW_SHOWDEFAULT);
  SetTimer(window, 1, kLifetimeMs, nullptr);
  if (!WriteWhole(argv[2], "ready"))
    return 3;
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const std::wstring mode = argc > 1 ? argv[1] : L"";
  if (mode == L"echo" && argc >= 3)
    return Echo(argc, argv);
  if (mode == L"wait" && argc == 3) {
    if (!WriteWhole(argv[2], "ready"))
      return 3;
    Sleep(kLifetimeMs);
    return 0;
  }
  if (mode == L"window" && argc == 5)
    return Window(argv);
  return 2;
}
