#include "platform/heap_reuse.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

void KeepFreedHeapForReuse() {
#if defined(__GLIBC__)
  // Blocks up to 32 MiB come from the heap rather than from mappings of their own, which are
  // unmapped when freed, and up to 64 MiB of free heap stay with the program. Pages are
  // taken from the system only once used, so this keeps no more than the program has used.
  constexpr int kLargestHeapBlock = 32 << 20;
  constexpr int kKeptFreeHeap = 64 << 20;
  mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
  mallopt(M_TOP_PAD, kKeptFreeHeap);
#endif
}

}  // namespace platform
