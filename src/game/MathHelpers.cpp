/*
 * Computes distances, angles in degrees, wrapping and random draws for the game code, with every
 * random number taken from the Platform's Random, which draws 0..n inclusive.
 */
#include "game/MathHelpers.h"

#include <cmath>
#include <numbers>

namespace kestrava::game {

namespace {
constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
}

// The differences are taken in double before squaring; (0, 0) to (3, 4) gives 5.
int Distance(int x1, int y1, int x2, int y2) {
  const double dx = double(x1) - x2, dy = double(y1) - y2;
  return RoundHalfEven(std::sqrt(dx * dx + dy * dy));
}

float CosDeg(float degrees) { return static_cast<float>(std::cos(degrees * kRadiansPerDegree)); }

float SinDeg(float degrees) { return static_cast<float>(std::sin(degrees * kRadiansPerDegree)); }

// fmod keeps the sign of a, so a negative a is moved up by b: WrapValue(-30, 360) gives 330.
float WrapValue(float a, float b) {
  const float r = std::fmod(a, b);
  return a < 0 ? r + b : r;
}

// For a = 350, b = 10, c = 360: d = 10 - 350 = -340, below -180, so the result is 20.
float AngleDifference(float a, float b, float c) {
  const float d = WrapValue(b, c) - WrapValue(a, c);
  if (d > c / 2) return d - c;
  if (d < -c / 2) return d + c;
  return d;
}

float TurnRate(float a, float b) {
  const float d = AngleDifference(a, b, 360);
  // Only the direction counts; the rate is always 300 degrees per second.
  return d > 0 ? 300.0f : d < 0 ? -300.0f : 0.0f;
}

float AngleToCell(int column, int row, int x, int y, int size) {
  return static_cast<float>(std::atan2(double(row) * size - y, double(column) * size - x) / kRadiansPerDegree);
}

int DivRound(float a, int b) { return RoundHalfEven(double(a) / b); }

bool MouseInRect(int x1, int y1, int x2, int y2, int mouseX, int mouseY) {
  return x1 <= mouseX && mouseX <= x2 && y1 <= mouseY && mouseY <= y2;
}

// Row and column 0 and everything beyond 79 are outside.
bool InMapBounds(float tx, float ty) { return tx >= 1 && tx <= 79 && ty >= 1 && ty <= 79; }

int RandomInt(platform::Platform& platform, int max) { return platform.Random(max); }

int RandomInt(platform::Platform& platform, int max, int min) {
  // Reversed bounds return max without drawing.
  if (max < min) return max;
  return min + platform.Random(max - min);
}

int RandomRange(platform::Platform& platform, int a, int b) {
  // For a = 5 and b = 2 the result is 5 minus a draw of 0..3, so 2..5.
  return b >= a ? a + platform.Random(b - a) : a - platform.Random(a - b);
}

float RandomFloat(platform::Platform& platform, float min, float max) {
  if (max == kNoValue) max = min;
  // Drawing 0..10000 and dividing by 10000 gives a fraction of 0..1 with both ends; an omitted max
  // gives min.
  return min + (max - min) * static_cast<float>(platform.Random(10001)) / 10000.0f;
}

int RandomBloodGraphic(platform::Platform& platform) {
  const int r = platform.Random(12);
  // A draw of 0..12 where 12 also gives 18, so 18 has two chances out of 13.
  return r == 12 ? 18 : 18 + r;
}

Vector2& RotateVector(Vector2& v, float radians) {
  const float c = std::cos(radians), s = std::sin(radians);
  // The new x goes through a temporary so that v.y is computed from the old v.x.
  const float x = c * v.x - s * v.y;
  v.y = s * v.x + c * v.y;
  v.x = x;
  return v;
}

}  // namespace kestrava::game
