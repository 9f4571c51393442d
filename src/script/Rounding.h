// Float to Integer as the language converts: to the nearest integer, halves to even; NaN and
// values outside 32 bits give INT32_MIN. Inline for the built-ins, where every Float stored into
// an Integer passes through it; FloatToInteger is the same conversion for everyone else.
#pragma once

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#else
#include <cmath>
#include <limits>
#endif

namespace kestrava::script {

// On x86-64 one conversion instruction does all of it: it rounds in the current mode (nearest,
// halves to even, by default) and answers INT32_MIN for NaN and for values out of range.
#if defined(__SSE2__)
inline int32_t RoundToInteger(double value) { return _mm_cvtsd_si32(_mm_set_sd(value)); }
#else
inline int32_t RoundToInteger(double value) {
  const double rounded = std::nearbyint(value);
  if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0)) {
    return std::numeric_limits<int32_t>::min();
  }
  return static_cast<int32_t>(rounded);
}
#endif

}  // namespace kestrava::script
