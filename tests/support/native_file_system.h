#pragma once

// The file system adapter of the system the tests run on, for tests of files on the disk that
// hold on every system.
#ifdef _WIN32
#include "platform/win32/win32_file_system.h"
namespace test_support {
using NativeFileSystem = platform::Win32FileSystem;
}  // namespace test_support
#else
#include "platform/posix/posix_file_system.h"
namespace test_support {
using NativeFileSystem = platform::PosixFileSystem;
}  // namespace test_support
#endif
