// What the settings and the campaign fuzz targets share: a broken invariant stops the run with a
// message, so that libFuzzer keeps the input that broke it.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace kestrava::fuzz {

[[noreturn]] inline void Broken(const char* what, std::string_view text) {
  std::fprintf(stderr, "invariant broken: %s\n--- text ---\n%.*s\n--- end ---\n", what, static_cast<int>(text.size()),
               text.data());
  std::abort();
}

inline void Expect(bool holds, const char* what, std::string_view text) {
  if (!holds) Broken(what, text);
}

inline bool InRange(int value, int min, int max) { return value >= min && value <= max; }

}  // namespace kestrava::fuzz
