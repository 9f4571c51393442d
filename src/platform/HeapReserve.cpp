#include "platform/HeapReserve.h"

#include <cstdint>
#include <cstdlib>

#ifdef __GLIBC__
#include <malloc.h>
#include <sys/mman.h>
#endif

namespace kestrava::platform {

#ifdef __GLIBC__
namespace {
// glibc's defaults, and the ceilings its sliding limits reach by themselves.
constexpr int kDefaultThreshold = 128 * 1024;
constexpr int kLargestHeapBlock = 32 * 1024 * 1024;
constexpr int kHeldTop = 2 * kLargestHeapBlock;
constexpr std::uintptr_t kPage = 4096;
}  // namespace

void ReserveHeap(std::size_t bytes) {
#ifdef MADV_POPULATE_WRITE
  if (bytes == 0 || bytes > kLargestHeapBlock) return;
  mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
  mallopt(M_TRIM_THRESHOLD, kHeldTop);
  void* block = std::malloc(bytes);
  if (block == nullptr) return;
  const auto address = reinterpret_cast<std::uintptr_t>(block);
  const std::uintptr_t first = (address + kPage - 1) & ~(kPage - 1);
  const std::uintptr_t end = (address + bytes) & ~(kPage - 1);
  // Refused by kernels older than 5.14: the pages are then written when used, as without a reserve.
  if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
  std::free(block);
#else
  (void)bytes;
#endif
}

void EndHeapReserve() {
  mallopt(M_TRIM_THRESHOLD, kDefaultThreshold);
  mallopt(M_MMAP_THRESHOLD, kDefaultThreshold);
  malloc_trim(0);
}
#else
void ReserveHeap(std::size_t) {}
void EndHeapReserve() {}
#endif

}  // namespace kestrava::platform
