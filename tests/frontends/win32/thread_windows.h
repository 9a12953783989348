#pragma once

#include "frontends/win32/win32_api.h"

namespace test_support {

// The calling thread's visible dialog window (a picker's, a box's or a modal dialog's) other
// than `except`; null when there is none.
HWND ThreadDialog(HWND except = nullptr);

}  // namespace test_support
