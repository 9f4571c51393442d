// How a probe tells the benchmark that it has reached the moment measured (the first frame, or a
// while of play): one line on standard output with its resident memory at that moment.
#pragma once

#include <cstdio>
#include <cstring>

namespace kestrava::bench {

// Resident memory of this process in kB (VmRSS), or -1 when /proc is unavailable.
inline long ResidentKilobytes() {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (status == nullptr) return -1;
  char line[256];
  long kilobytes = -1;
  while (std::fgets(line, sizeof line, status) != nullptr) {
    if (std::strncmp(line, "VmRSS:", 6) == 0) {
      std::sscanf(line + 6, "%ld", &kilobytes);
      break;
    }
  }
  std::fclose(status);
  return kilobytes;
}

// "ready <resident kB>"
inline void ReportReady() {
  std::printf("ready %ld\n", ResidentKilobytes());
  std::fflush(stdout);
}

// "ready <resident kB> <allocations per frame>"
inline void ReportReady(double allocationsPerFrame) {
  std::printf("ready %ld %.3f\n", ResidentKilobytes(), allocationsPerFrame);
  std::fflush(stdout);
}

}  // namespace kestrava::bench
