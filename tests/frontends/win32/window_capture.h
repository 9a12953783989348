#pragma once

#include <string>

#include "frontends/win32/win32_api.h"

namespace test_support {

// Copies what the screen shows of the window, frame and children, into a bitmap and writes it
// as a 24-bit BMP file; false when it could not be copied or the file not written.
bool CaptureWindow(HWND window, const std::wstring& path);

}  // namespace test_support
