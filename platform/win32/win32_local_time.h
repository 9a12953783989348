#pragma once

#include <windows.h>

#include "platform/local_time.h"

namespace platform {

// A local time as the system gives it, in the fields the programs read.
LocalTime LocalTimeOf(const SYSTEMTIME& local);

}  // namespace platform
