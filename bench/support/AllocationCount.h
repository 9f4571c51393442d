// Counting heap allocations in a benchmark: every operator new of the process is counted (linking
// this replaces the global allocation functions), so that a workload can report how many it makes.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>

namespace kestrava::bench {

// Allocations through operator new since the process started.
long AllocationCount();

// Reports the allocations per iteration of the timed loop as the counter "allocs".
class AllocationCounter {
 public:
  explicit AllocationCounter(benchmark::State& state) : state_(state), start_(AllocationCount()) {}
  ~AllocationCounter() {
    const double made = static_cast<double>(AllocationCount() - start_);
    state_.counters["allocs"] = made / static_cast<double>(std::max<std::int64_t>(state_.iterations(), 1));
  }
  AllocationCounter(const AllocationCounter&) = delete;
  AllocationCounter& operator=(const AllocationCounter&) = delete;

 private:
  benchmark::State& state_;
  long start_;
};

}  // namespace kestrava::bench
