#pragma once

namespace platform {

// Has the heap keep memory that was freed for the next allocations instead of handing it back
// to the system at once. A refill of a large target list makes and frees some megabytes of
// buffers every few seconds; handed back, each refill meets them again as fresh pages, which
// costs more than the work done in them. Called once, at the start of a program.
void KeepFreedHeapForReuse();

}  // namespace platform
