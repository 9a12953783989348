#include "platform/heap_reuse.h"

namespace platform {

void KeepFreedHeapForReuse() {
  // Left to the Windows heap's own rules: it has no such setting for the whole process.
}

}  // namespace platform
