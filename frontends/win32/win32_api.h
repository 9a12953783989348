#pragma once

// The system's headers of the front end, in the order they need (the common controls and the
// message crackers need windows.h first, which sorting the includes would undo).
// clang-format off
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shobjidl.h>
#include <windowsx.h>
// clang-format on
