/*
 * Finds a visible dialog among the calling thread's windows. ThreadDialog passes a Search through
 * the enumeration's LPARAM; Visit fills it in and ends the walk at the first match.
 */
#include "tests/frontends/win32/thread_windows.h"

#include <string_view>

namespace test_support {
namespace {

struct Search {
  HWND except = nullptr;
  HWND found = nullptr;
};

BOOL CALLBACK Visit(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<Search*>(param);
  wchar_t class_name[16] = {};
  GetClassNameW(window, class_name, 16);
  // L"#32770" is the system's window class for dialogs.
  if (window != search->except && std::wstring_view(class_name) == L"#32770" &&
      IsWindowVisible(window)) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

HWND ThreadDialog(HWND except) {
  Search search;
  search.except = except;
  EnumThreadWindows(GetCurrentThreadId(), &Visit, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

}  // namespace test_support
