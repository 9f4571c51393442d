/*
 * Tests the timer list: timers are added with a start time, a duration and an id. Passing -1 as
 * the id returns a generated one. The list answers expiry, existence and removal queries by id
 * against a millisecond clock.
 */
#include <gtest/gtest.h>

#include "game/Timer.h"

namespace kestrava::game {
namespace {

// The caller's fixed id 65536 is already taken, so the generated ids go past it and differ from
// each other.
TEST(TimerList, GeneratedIdsAreFreshAndAvoidFixedIds) {
  TimerList timers;
  timers.AddTimer(0, 100, 65536);  // a caller's id inside the generated range
  const int a = timers.AddTimer(0, 100, -1);
  const int b = timers.AddTimer(0, 100, -1);
  EXPECT_GT(a, 65536);
  EXPECT_GT(b, 65536);
  EXPECT_NE(a, b);
}

TEST(TimerList, ZeroDurationExpiresAtOnce) {
  TimerList timers;
  const int id = timers.AddTimer(1000, 0, -1);
  EXPECT_TRUE(timers.TimerExpired(id, 1000));
}

// An unknown id reports false from all three queries, even with a long time elapsed.
TEST(TimerList, AbsentIdIsNeitherExpiredNorExisting) {
  TimerList timers;
  timers.AddTimer(0, 0, 4);
  EXPECT_FALSE(timers.TimerExpired(9, 100000));
  EXPECT_FALSE(timers.TimerExists(9));
  EXPECT_FALSE(timers.RemoveTimer(9));
}

// Two timers may share an id; expiry is true once either has run out, and removal takes the one
// added first.
TEST(TimerList, EqualIdsRemoveFirstAndExpireOnEither) {
  TimerList timers;
  timers.AddTimer(0, 500, 7);  // expires at 500
  timers.AddTimer(0, 100, 7);  // expires at 100
  EXPECT_FALSE(timers.TimerExpired(7, 99));
  EXPECT_TRUE(timers.TimerExpired(7, 100));  // the second one has run out
  EXPECT_TRUE(timers.RemoveTimer(7));        // removes the first (500 ms)
  ASSERT_EQ(timers.Timers().size(), 1u);
  EXPECT_EQ(timers.Timers()[0].duration, 100);
  EXPECT_TRUE(timers.RemoveTimer(7));
  EXPECT_FALSE(timers.TimerExists(7));
}

TEST(TimerList, ElapsedTimeSurvivesClockWrap) {
  TimerList timers;
  // The start 0xFFFFFF00 plus 0x200 wraps past zero, so elapsed time is the unsigned difference:
  // 0xFF minus the start is 0x1FF, one short.
  timers.AddTimer(0xFFFFFF00u, 0x200, 8);
  EXPECT_FALSE(timers.TimerExpired(8, 0x000000FFu));  // 0x1FF ms later
  EXPECT_TRUE(timers.TimerExpired(8, 0x00000100u));   // 0x200 ms later
}

TEST(TimerList, ClearRemovesEveryTimer) {
  TimerList timers;
  timers.AddTimer(0, 10, 4);
  timers.AddTimer(0, 10, -1);
  timers.Clear();
  EXPECT_TRUE(timers.Timers().empty());
}

}  // namespace
}  // namespace kestrava::game
