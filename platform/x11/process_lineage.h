#pragma once

#include "platform/processes.h"

namespace platform {

// Whether `process` is `ancestor` or was started, directly or through its children, by it: a
// program opened through a launcher (the desktop's "open" command) shows its windows under the
// id of a child of the process that was started.
bool IsSameOrDescendant(ProcessId process, ProcessId ancestor);

}  // namespace platform
