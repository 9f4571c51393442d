#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/HeapReserve.h"

#if defined(__SANITIZE_ADDRESS__)
#define KESTRAVA_CHECKED_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KESTRAVA_CHECKED_HEAP 1
#endif
#endif

namespace kestrava::platform {
namespace {

long ResidentBytes() {
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  long size = 0, resident = -1;
  if (statm != nullptr) {
    if (std::fscanf(statm, "%ld %ld", &size, &resident) != 2) resident = -1;
    std::fclose(statm);
  }
  return resident * sysconf(_SC_PAGESIZE);
}

// Blocks allocated during the burst are ordinary memory, and when it ends, the reserve and what
// was freed go back to the system instead of staying resident.
TEST(HeapReserve, WhatTheBurstLeavesUnusedGoesBackToTheSystem) {
#ifdef KESTRAVA_CHECKED_HEAP
  GTEST_SKIP() << "the sanitizer's allocator keeps freed memory on purpose";
#endif
  const long before = ResidentBytes();
  ASSERT_GT(before, 0);
  ReserveHeap(std::size_t{16} << 20);
  std::vector<char*> blocks;
  for (int i = 0; i < 3; ++i) {
    char* block = static_cast<char*>(std::malloc(std::size_t{3} << 20));
    ASSERT_NE(block, nullptr);
    std::memset(block, i + 1, std::size_t{3} << 20);
    blocks.push_back(block);
  }
  for (int i = 0; i < 3; ++i) EXPECT_EQ(blocks[static_cast<std::size_t>(i)][(std::size_t{3} << 20) - 1], i + 1);
  for (char* block : blocks) std::free(block);
  EndHeapReserve();
  EXPECT_LT(ResidentBytes() - before, 4l << 20);
}

}  // namespace
}  // namespace kestrava::platform
