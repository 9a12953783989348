#pragma once

#include <string>

#include "platform/local_time.h"

namespace test_support {

// Sets the last write time of a file to the 100-ns unit, as the system keeps it; false with the
// reason when it cannot. The standard library's own call keeps only seconds on some systems.
bool SetWriteTimeOf(const std::string& path, platform::FileTime time, std::string& error);

}  // namespace test_support
