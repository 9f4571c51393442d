// Angle, distance, rounding and random helpers of the game code. Angles are float degrees growing
// clockwise on screen; every float-to-integer conversion rounds to nearest, halves to even.
#pragma once

#include <algorithm>
#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/Platform.h"

namespace kestrava::game {

inline constexpr float kNoValue = -65535.0f;  // stands for an omitted or "none" argument

struct Vector2 {
  float x = 0, y = 0;
};

// Nearest integer, halves to even: the floating-point unit's default rounding (inline: it sits on
// every hot path of the game). On x86 one instruction, which also gives INT_MIN for NaN and values
// beyond the int range, as the conversion of the portable form does there.
inline int RoundHalfEven(double value) {
#if defined(__SSE2__)
  return _mm_cvtsd_si32(_mm_set_sd(value));
#else
  return static_cast<int>(std::rint(value));
#endif
}

// A colour channel or an alpha value: 0..255.
inline int ClampByte(int value) { return std::clamp(value, 0, 255); }
inline int RoundToByte(float value) { return ClampByte(RoundHalfEven(value)); }

int Distance(int x1, int y1, int x2, int y2);
// The distance of two points taken at whole pixels, as every distance of the rules takes them.
inline int DistanceBetween(float x1, float y1, float x2, float y2) {
  return Distance(RoundHalfEven(x1), RoundHalfEven(y1), RoundHalfEven(x2), RoundHalfEven(y2));
}

// A point at whole pixels, for distance tests that compare squares instead of taking roots. The
// rounded root of a whole number never lies halfway, so the rounded distance is at most r exactly
// when the square is at most r² + r, and at least d exactly when it is at least d² - d + 1.
struct Spot {
  long long x, y;
};
inline Spot SpotAt(float x, float y) { return {RoundHalfEven(x), RoundHalfEven(y)}; }
inline long long SquaredDistance(Spot a, Spot b) { return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y); }
// Distance(a, b) <= radius; never for a negative radius.
inline bool WithinDistance(Spot a, Spot b, long long radius) {
  return radius >= 0 && SquaredDistance(a, b) <= radius * radius + radius;
}
// Distance(a, b) >= distance; always for a distance of 0 or less.
inline bool AtLeastDistance(Spot a, Spot b, long long distance) {
  return distance <= 0 || SquaredDistance(a, b) >= distance * distance - distance + 1;
}

float CosDeg(float degrees);
float SinDeg(float degrees);
float WrapValue(float a, float b);
// The signed shortest turn from a to b on a circle of c units (c = 360 for degrees).
float AngleDifference(float a, float b, float c);
float TurnRate(float a, float b);  // +300, 0 or -300 degrees per second
// Angle in degrees (-180..180) from (x, y) to the top-left corner of the grid cell.
float AngleToCell(int column, int row, int x, int y, int size);
int DivRound(float a, int b);
bool MouseInRect(int x1, int y1, int x2, int y2, int mouseX, int mouseY);
bool InMapBounds(float tx, float ty);

int RandomInt(platform::Platform& platform, int max);           // 0..max inclusive
int RandomInt(platform::Platform& platform, int max, int min);  // max when max < min
int RandomRange(platform::Platform& platform, int a, int b);    // bounds in either order, both included
float RandomFloat(platform::Platform& platform, float min, float max = kNoValue);
int RandomBloodGraphic(platform::Platform& platform);  // 18..29, 18 twice as likely

// Rotates v in place by the angle in radians and returns it.
Vector2& RotateVector(Vector2& v, float radians);

}  // namespace kestrava::game
