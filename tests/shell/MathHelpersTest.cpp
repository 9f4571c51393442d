/*
 * Checks the game's small math helpers through their results alone: half-to-even rounding, angle
 * wrapping and turning, distances, cell angles, hit tests, map bounds, the seeded random helpers
 * and vector rotation. The random tests draw from a headless platform built with a fixed seed, so
 * every run sees the same sequence.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/MathHelpers.h"
#include "platform/HeadlessPlatform.h"

namespace kestrava::game {
namespace {

TEST(MathHelpers, RoundingIsHalfToEven) {
  struct Case {
    double value;
    int rounded;
  };
  for (const Case& c :
       {Case{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2}, {2.4999, 2}, {2.5001, 3}}) {
    EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << c.value;
  }
  // DivRound rounds the quotient half to even, like RoundHalfEven: 48/32 is 1.5 and gives 2, 80/32
  // is 2.5 and also gives 2.
  EXPECT_EQ(DivRound(48, 32), 2);  // 1.5
  EXPECT_EQ(DivRound(80, 32), 2);  // 2.5
  EXPECT_EQ(DivRound(16, 32), 0);  // 0.5
  // -48/32 is -1.5; the even neighbour is -2.
  EXPECT_EQ(DivRound(-48, 32), -2);
}

TEST(MathHelpers, AngleDifferenceIsTheShortestSignedTurn) {
  struct Case {
    float a, b, expected;
  };
  // The shortest turn from 350 to 10 crosses zero, so it is +20, not -340; 720 wraps to 0, so 720
  // to 90 is 90.
  for (const Case& c : {Case{350, 10, 20}, {10, 350, -20}, {0, 180, 180}, {-30, 30, 60}, {720, 90, 90}, {90, 90, 0}}) {
    EXPECT_FLOAT_EQ(AngleDifference(c.a, c.b, 360), c.expected) << c.a << " -> " << c.b;
  }
  EXPECT_FLOAT_EQ(WrapValue(-30, 360), 330);
  EXPECT_FLOAT_EQ(WrapValue(370, 360), 10);
  // TurnRate follows the same shortest turn: the +20 degrees from 350 to 10 give 300, and the -20
  // back give -300.
  EXPECT_FLOAT_EQ(TurnRate(350, 10), 300);
  EXPECT_FLOAT_EQ(TurnRate(10, 350), -300);
  EXPECT_FLOAT_EQ(TurnRate(45, 45), 0);
}

TEST(MathHelpers, DistanceAndCells) {
  EXPECT_EQ(Distance(0, 0, 3, 4), 5);
  // The distance comes out whole, so 1.414 becomes 1.
  EXPECT_EQ(Distance(0, 0, 1, 1), 1);                  // 1.414
  EXPECT_FLOAT_EQ(AngleToCell(2, 1, 0, 32, 32), 0);    // straight right
  EXPECT_FLOAT_EQ(AngleToCell(0, 2, 0, 0, 32), 90);    // straight down (clockwise)
  EXPECT_FLOAT_EQ(AngleToCell(0, 0, 32, 0, 32), 180);  // left
  EXPECT_TRUE(MouseInRect(10, 10, 20, 20, 10, 20));    // bounds inclusive
  EXPECT_FALSE(MouseInRect(10, 10, 20, 20, 21, 15));
}

// Only cells 1 to 79 on each axis are inside; 0 and 80 are out, and so is 79.5, which is past 79.
TEST(MathHelpers, MapBoundsExcludeTheOuterRing) {
  EXPECT_FALSE(InMapBounds(0, 5));
  EXPECT_TRUE(InMapBounds(79, 79));
  EXPECT_TRUE(InMapBounds(1, 1));
  EXPECT_FALSE(InMapBounds(80, 1));
  EXPECT_FALSE(InMapBounds(5, 79.5f));
}

TEST(MathHelpers, RandomBoundsAreInclusiveInEitherOrder) {
  platform::HeadlessPlatform platform(42);
  std::set<int> range, reversed, ints;
  // Two thousand draws are enough to hit every value, and the set comparison also fails on any
  // value outside the bounds.
  for (int i = 0; i < 2000; ++i) {
    range.insert(RandomRange(platform, 2, 5));
    reversed.insert(RandomRange(platform, 5, 2));
    ints.insert(RandomInt(platform, 9, 7));
  }
  EXPECT_EQ(range, (std::set<int>{2, 3, 4, 5}));
  EXPECT_EQ(reversed, (std::set<int>{2, 3, 4, 5}));
  EXPECT_EQ(ints, (std::set<int>{7, 8, 9}));
  EXPECT_EQ(RandomInt(platform, 3, 8), 3);  // max below min gives max
}

TEST(MathHelpers, RandomFloatWithOmittedMaxIsTheMin) {
  platform::HeadlessPlatform platform(7);
  // Passing kNoValue as the maximum returns the minimum exactly, on every draw.
  for (int i = 0; i < 100; ++i) EXPECT_EQ(RandomFloat(platform, 3, kNoValue), 3.0f);
  for (int i = 0; i < 1000; ++i) {
    const float value = RandomFloat(platform, 10, 20);
    EXPECT_GE(value, 10.0f);
    // The upper check leaves a little slack above 20 for float error.
    EXPECT_LE(value, 20.001f);
  }
}

TEST(MathHelpers, BloodGraphicFavoursTheFirst) {
  platform::HeadlessPlatform platform(3);
  // The array has thirty slots, so a graphic number indexes it directly; the asserts before the
  // increment keep it inside 18 to 29.
  int counts[30] = {};
  for (int i = 0; i < 26000; ++i) {
    const int graphic = RandomBloodGraphic(platform);
    ASSERT_GE(graphic, 18);
    ASSERT_LE(graphic, 29);
    ++counts[graphic];
  }
  // 18 has two chances in thirteen, every other one chance in thirteen (about 2000 each).
  EXPECT_GT(counts[18], 3500);
  for (int g = 19; g <= 29; ++g) EXPECT_LT(counts[g], 2500) << g;
}

TEST(MathHelpers, RotateVectorTurnsClockwiseOnScreen) {
  Vector2 v{1, 0};
  // A quarter turn of pi/2 carries (1, 0) to (0, 1).
  RotateVector(v, 3.14159265f / 2);
  EXPECT_NEAR(v.x, 0, 1e-6);
  EXPECT_NEAR(v.y, 1, 1e-6);  // y grows downwards
}

}  // namespace
}  // namespace kestrava::game
