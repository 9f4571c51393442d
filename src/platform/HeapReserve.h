// Heap memory written in advance for a burst of allocations, such as the textures and buffers of
// start-up. On a virtual machine each first write to a fresh page can trap into the hypervisor
// (some 10 µs a page, 3 ms a megabyte), while the kernel fills a whole range in one call for a
// small part of that. The reserve is made in the allocator's own heap, so that the allocations
// that follow on the same thread, those of libraries (the renderer's textures) included, take
// pages that are already there. Where the system can't fill a range at once, nothing is done.
#pragma once

#include <cstddef>

namespace kestrava::platform {

// Until the reserve ends, the heap keeps blocks of up to 32 MB (the ceiling of the allocator's
// own sliding limits) and keeps what is freed at its top.
void ReserveHeap(std::size_t bytes);
// The burst is over: the allocator's usual limits hold again, and what the heap holds unused,
// the rest of the reserve included, goes back to the system.
void EndHeapReserve();

}  // namespace kestrava::platform
