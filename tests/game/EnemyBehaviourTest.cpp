/*
 * Checks the alien update pass one rule at a time: which aliens act, when they switch between
 * wandering, watching, attacking and fleeing, how they step, shoot, heal and rally, and how walls
 * and the map edge stop them. Each test places aliens at set offsets from the player through the
 * rules fixture and runs one UpdateAliens pass or one direct helper call. It then compares
 * positions, timers and states with values worked out from a walking speed of 70 pixels a second.
 * Looping cases clear the enemy list, and the timers where a fire or flee timer matters, so that
 * aliens from earlier cases cannot answer, block or be counted.
 */
#include "game/EnemyBehaviour.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/Constructors.h"
#include "game/GameStates.h"
#include "game/RulesFixture.h"

namespace kestrava::game {
namespace {

// One frame at 60 frames a second. Passing it as the elapsed time makes an alien's step exactly
// kStep.
constexpr float kFrame = 1.0f / 60;
// About 1.1667 pixels. Positions are compared within 1e-3 of the start plus or minus this step.
constexpr float kStep = 70.0f / 60;  // pixels an alien walks in one frame

// AlienAt puts the alien on the player's row, so each case reasons about one east–west distance.
class EnemyBehaviourTest : public testing::RulesFixture {
 protected:
  // An alien `distance` pixels east of the player.
  Unit& AlienAt(float distance, int aiState) { return AddAlien(world.Player.x + distance, world.Player.y, aiState); }
};

TEST_F(EnemyBehaviourTest, OnlyAliensCloserThan400PixelsAct) {
  struct Case {
    float dx, dy;  // from the player; the distance is rounded
    bool acts;
  };
  // Worked distances: 282,282 is 398.8 and rounds to 399, so it acts; 283,283 is 400.2 and rounds
  // to 400, so it does not; 399.4 rounds to 399, so it acts. Only a rounded distance below 400
  // lets an alien act.
  const Case cases[] = {{399, 0, true},    {400, 0, false}, {401, 0, false}, {282, 282, true},  // 398.8
                        {283, 283, false},                                                      // 400.2
                        {399.4f, 0, true}};
  for (const Case& c : cases) {
    world.Enemies.Clear();
    Unit& alien = AddAlien(world.Player.x + c.dx, world.Player.y + c.dy, kAlienWatch);
    // With a leg under way and heading 0, an updated alien shows both a step east and a timer one
    // lower. An alien that is not updated keeps both values.
    alien.wanderTimer = 50;  // walking east, away from the player
    alien.angle = 0;
    // The pass returns 0 while the mission is being played; see PassStopsWhenTheMissionHasEnded.
    EXPECT_EQ(UpdateAliens(game, kFrame), 0);
    EXPECT_NEAR(alien.x, world.Player.x + c.dx + (c.acts ? kStep : 0), 1e-3) << c.dx << "," << c.dy;
    EXPECT_EQ(alien.wanderTimer, c.acts ? 49 : 50) << c.dx << "," << c.dy;
  }
}

TEST_F(EnemyBehaviourTest, WatchingAlienAttacksAPlayerWithin50Pixels) {
  struct Case {
    float distance;
    int state;
  };
  // 49 and 50 both switch to attack and 51 stays watching, so the rounded distance must be at most
  // 50.
  for (const Case& c : {Case{49, kAlienAttack}, Case{50, kAlienAttack}, Case{51, kAlienWatch}}) {
    world.Enemies.Clear();
    Unit& alien = AlienAt(c.distance, kAlienWatch);
    alien.wanderTimer = 50;
    alien.angle = 90;  // walks south: the distance is tested before the step
    UpdateAliens(game, kFrame);
    EXPECT_EQ(alien.aiState, c.state) << c.distance;
    if (c.state == kAlienAttack) {
      // The state the alien left is remembered in previousAiState.
      EXPECT_EQ(alien.previousAiState, kAlienWatch);
    }
  }
}

TEST_F(EnemyBehaviourTest, WanderLegsTakeANewHeadingOnlyWhenTheLegIsWalked) {
  // Heading and leg length are random, so the draw is repeated. Each draw must give a heading of
  // 1..359 and a leg of 70..100, less the frame just walked.
  for (int i = 0; i < 50; ++i) {
    world.Enemies.Clear();
    Unit& alien = AlienAt(300, kAlienWander);
    alien.wanderTimer = 0;
    alien.angle = 0;
    UpdateAliens(game, kFrame);
    EXPECT_GE(alien.angle, 1);
    EXPECT_LE(alien.angle, 359);
    EXPECT_GE(alien.wanderTimer, 69);  // 70..100, one frame walked
    EXPECT_LE(alien.wanderTimer, 99);
  }
  // A leg with time left keeps its heading and only counts down.
  Unit& walking = AlienAt(300, kAlienWander);
  walking.wanderTimer = 12;
  walking.angle = 135;
  UpdateAliens(game, kFrame);
  EXPECT_EQ(walking.angle, 135);
  EXPECT_EQ(walking.wanderTimer, 11);
}

// At exactly 100 pixels the attacker chases instead of shooting. It turns west, takes one step,
// has its wanderTimer zeroed and fires no shot.
TEST_F(EnemyBehaviourTest, AttackingAlienChasesFrom100PixelsOn) {
  Unit& alien = AlienAt(100, kAlienAttack);
  alien.wanderTimer = 30;
  UpdateAliens(game, kFrame);
  EXPECT_EQ(alien.angle, 180);  // towards the player, west
  EXPECT_NEAR(alien.x, world.Player.x + 100 - kStep, 1e-3);
  EXPECT_EQ(alien.wanderTimer, 0);
  EXPECT_TRUE(world.EnemyShots.empty());
}

TEST_F(EnemyBehaviourTest, CloseAlienFiresWhenItsTimerIsDueAndSideStepsEitherWay) {
  struct Case {
    int wanderTimer;
    bool timerDue;
    bool fires, moves;
  };
  const Case cases[] = {
      {0, true, true, false},    // fires and picks a side-step; stands still
      {0, false, false, false},  // picks a side-step all the same
      {5, true, false, true},    // finishes the side-step first
  };
  for (const Case& c : cases) {
    world.Enemies.Clear();
    world.EnemyShots.Clear();
    // Set to 1 so that a shot visibly clears it to 0.
    world.Player.regenerating = 1;
    Unit& alien = AlienAt(99, kAlienAttack);
    alien.angle = 180;
    alien.wanderTimer = c.wanderTimer;
    if (c.timerDue) platform.AdvanceTime(100);  // the weapon's fireInterval
    // Remembered so the test can check that firing drops this timer and starts a fresh one that
    // has not yet run out.
    const int oldTimer = alien.fireTimer;
    UpdateAliens(game, kFrame);
    EXPECT_EQ(world.EnemyShots.size(), c.fires ? 1u : 0u) << c.wanderTimer << c.timerDue;
    // moveState 3 is expected exactly in the case that fires.
    EXPECT_EQ(alien.moveState == 3, c.fires);
    EXPECT_EQ(world.Player.regenerating, c.fires ? 0 : 1);
    if (c.fires) {
      EXPECT_FALSE(timers.TimerExists(oldTimer));
      EXPECT_TRUE(timers.TimerExists(alien.fireTimer));
      EXPECT_FALSE(timers.TimerExpired(alien.fireTimer, game.Now()));
    }
    if (c.moves) {
      EXPECT_EQ(alien.wanderTimer, 4);
      EXPECT_NEAR(alien.x, world.Player.x + 99 - kStep, 1e-3);
    } else {
      // A new side-step leg: the timer lands in 149..199 and the heading within 30 degrees either
      // side of 180. The alien does not move in the frame it picks the leg.
      EXPECT_GE(alien.wanderTimer, 99 + 50);
      EXPECT_LE(alien.wanderTimer, 99 + 100);
      EXPECT_GE(alien.angle, 150);
      EXPECT_LE(alien.angle, 210);
      EXPECT_EQ(alien.x, world.Player.x + 99);
    }
  }
}

TEST_F(EnemyBehaviourTest, BadlyHurtAlienFleesOnlyWithAnotherAlienAtLeast50PixelsAway) {
  struct Case {
    float hp;
    float otherDistance;  // from the hurt alien; 0 = no other alien
    bool flees;
  };
  // 30 hit points flees and 31 does not. Another alien at 50 pixels counts and one at 49 does not.
  // Without another alien there is no fleeing. An alien 600 pixels off counts even though it is
  // beyond the 400 pixels at which aliens act.
  const Case cases[] = {{30, 50, true}, {31, 50, false}, {30, 49, false}, {30, 0, false}, {10, 600, true}};
  for (const Case& c : cases) {
    world.Enemies.Clear();
    timers.Clear();
    Unit& alien = AlienAt(99, kAlienAttack);
    alien.hp = c.hp;
    // The other alien stands north of the hurt one and is not updated unless within 400 pixels.
    if (c.otherDistance > 0) AddAlien(alien.x, alien.y - c.otherDistance, kAlienWatch).wanderTimer = 50;
    world.Enemies.First();
    UpdateAliens(game, kFrame);
    EXPECT_EQ(alien.aiState, c.flees ? kAlienFlee : kAlienAttack) << c.hp << " " << c.otherDistance;
    if (c.flees) {
      EXPECT_EQ(alien.previousAiState, kAlienAttack);
      EXPECT_TRUE(world.EnemyShots.empty());
      // The frame in which the alien turns to flee neither shoots nor steps.
      EXPECT_EQ(alien.x, world.Player.x + 99);
    }
  }
}

TEST_F(EnemyBehaviourTest, FleeingAlienReturnsAfter2000MsWithAtLeast50HitPoints) {
  struct Case {
    std::uint32_t elapsed;
    float hp;
    bool returns;
  };
  // Both conditions are needed: 1999 ms is too early, and 49.9 hit points keeps the alien fleeing
  // even after 5000 ms.
  const Case cases[] = {{2000, 50, true}, {1999, 50, false}, {2000, 49.9f, false}, {5000, 49.9f, false}};
  for (const Case& c : cases) {
    world.Enemies.Clear();
    timers.Clear();
    // A fixed clock lets the flee timer start at a known time, so the elapsed values are exact.
    platform.SetTime(10000);
    Unit& alien = AlienAt(99, kAlienAttack);
    alien.hp = 30;
    AddAlien(alien.x, alien.y - 300, kAlienWatch);
    world.Enemies.First();
    UpdateAliens(game, kFrame);
    ASSERT_EQ(alien.aiState, kAlienFlee);
    // Counted so that a return can be checked to remove exactly one timer, the flee timer.
    const std::size_t timerCount = timers.Timers().size();

    alien.hp = c.hp;
    alien.wanderTimer = 40;
    platform.AdvanceTime(c.elapsed);
    UpdateAliens(game, kFrame);
    EXPECT_EQ(alien.aiState, c.returns ? kAlienAttack : kAlienFlee) << c.elapsed << " " << c.hp;
    // One point a second times kFrame. Healing is applied in the same pass that decides the
    // return.
    EXPECT_NEAR(alien.hp, c.hp + kFrame, 1e-4);  // fleeing aliens heal
    if (c.returns) {
      EXPECT_EQ(alien.previousAiState, kAlienFlee);
      EXPECT_EQ(timers.Timers().size(), timerCount - 1);  // the flee timer is gone
    }
  }
}

// Half a second of healing adds 0.5 to 40 in every state except attack.
TEST_F(EnemyBehaviourTest, AliensHealOnePointPerSecondExceptWhileAttacking) {
  struct Case {
    int state;
    bool heals;
  };
  for (const Case& c :
       {Case{kAlienWander, true}, Case{kAlienWatch, true}, Case{kAlienFlee, true}, Case{kAlienAttack, false}}) {
    world.Enemies.Clear();
    Unit& alien = AlienAt(300, c.state);
    alien.hp = 40;
    alien.wanderTimer = 50;
    UpdateAliens(game, 0.5f);
    EXPECT_FLOAT_EQ(alien.hp, c.heals ? 40.5f : 40.0f) << c.state;
  }
  // An alien left at the hit points AddAlien gives is still at 100 after half a second.
  Unit& healthy = AlienAt(300, kAlienWatch);
  healthy.wanderTimer = 50;
  UpdateAliens(game, 0.5f);
  EXPECT_EQ(healthy.hp, 100);
}

TEST_F(EnemyBehaviourTest, RallyCallsNeighboursWithin20PixelsAndAtLeast90HitPoints) {
  struct Case {
    float dx, dy;  // from the caller; the distance is rounded
    float hp;
    bool answers;
  };
  // Rounded distance up to 20 answers: 12,16 is exactly 20; 14,14.4 is 19.80 and rounds to 20;
  // 14,15 is 20.52 and rounds to 21, so it does not answer; -20.4,0.3 rounds to 20. The neighbour
  // also needs at least 90 hit points, so 89.5 is refused.
  const Case cases[] = {
      {0, 20, 90, true},        {0, 21, 90, false}, {0, 20, 89.5f, false},
      {0, 0, 100, true},        {12, 16, 90, true},  // 20 exactly
      {14, 14.4f, 90, true},                         // 19.80, rounds to 20
      {14, 15, 90, false},                           // 20.52, rounds to 21
      {-20.4f, 0.3f, 90, true},
  };
  for (const Case& c : cases) {
    world.Enemies.Clear();
    Unit& caller = AlienAt(300, kAlienFlee);
    Unit& neighbour = AddAlien(caller.x + c.dx, caller.y + c.dy, kAlienWatch);
    neighbour.hp = c.hp;
    RallyNeighbours(game, caller, kRallyRadius);
    EXPECT_EQ(neighbour.aiState, c.answers ? kAlienAttack : kAlienWatch) << c.dx << "," << c.dy << " " << c.hp;
    // Only the neighbours change state. The caller keeps fleeing.
    EXPECT_EQ(caller.aiState, kAlienFlee);
  }
}

TEST_F(EnemyBehaviourTest, AnAlienAloneIsNeverFartherThanAnyOther) {
  Unit& alone = AlienAt(99, kAlienAttack);
  // The caller itself is never counted, so a lone alien gives 0 even against a threshold of 0.
  EXPECT_EQ(AnyAlienFartherThan(game, alone, 0), 0);
  Unit& other = AddAlien(alone.x + 30, alone.y + 40);  // 50 pixels
  // 30,40 is exactly 50 pixels and counts, so the check is rounded distance at least the
  // threshold. A threshold of 51 is not met.
  EXPECT_EQ(AnyAlienFartherThan(game, alone, 50), 1);
  EXPECT_EQ(AnyAlienFartherThan(game, alone, 51), 0);
  other.x = alone.x + 35;
  other.y = alone.y + 35;  // 49.50, rounds to 49
  EXPECT_EQ(AnyAlienFartherThan(game, alone, 50), 0);
  other.y = alone.y + 36;  // 50.21
  EXPECT_EQ(AnyAlienFartherThan(game, alone, 50), 1);
  EXPECT_EQ(AnyAlienFartherThan(game, alone, 0), 1);
}

TEST_F(EnemyBehaviourTest, WallCodesStopTheStepAndTurnTheAlien) {
  struct Case {
    int code;
    bool blocks;
  };
  // A step east from (1000, 1000) probes column (1000 + 10 + 15) / 32 = 32, rows 30 and 31.
  for (const Case& c :
       {Case{1, true}, Case{8, true}, Case{21, true}, Case{86, false}, Case{90, false}, Case{20, false}}) {
    world.Enemies.Clear();
    // The wall is written for one case and reset to 0 at the end of the loop, so every case starts
    // on an open map.
    SetCode(32, 30, c.code);
    Unit& alien = AddAlien(1000, 1000, kAlienWander);
    alien.angle = 0;
    alien.wanderTimer = 50;
    MoveAlien(game, alien, kFrame);
    EXPECT_NEAR(alien.x, c.blocks ? 1000 : 1000 + kStep, 1e-3) << c.code;
    // A blocked alien stays in place and gets a new heading. Its y is untouched in every case.
    EXPECT_EQ(alien.angle != 0, c.blocks) << c.code;
    EXPECT_EQ(alien.y, 1000);
    SetCode(32, 30, 0);
  }
}

TEST_F(EnemyBehaviourTest, ChasingAlienSlidesAlongAWallInsteadOfEnteringIt) {
  // A wall column east of the alien; the player beyond it to the north-east.
  for (int row = 20; row <= 40; ++row) SetCode(33, row, 1);
  world.Player.x = 1200;
  world.Player.y = 850;
  Unit& alien = AddAlien(1040, 1100, kAlienAttack);
  for (int frame = 0; frame < 120; ++frame) UpdateAliens(game, kFrame);
  EXPECT_LT(alien.x + 15, 33 * 32) << "the alien stays out of the wall";
  EXPECT_LT(alien.y, 1100 - 100) << "and walks on along it";
}

TEST_F(EnemyBehaviourTest, AlienPlacedInsideWallsStaysPutAndKeepsAClearState) {
  for (int column = 30; column <= 34; ++column) {
    for (int row = 30; row <= 34; ++row) SetCode(column, row, 21);
  }
  // The player is 60 pixels east, inside the 100 pixels at which an attacker shoots rather than
  // chases.
  world.Player.x = 32 * 32 + 60;
  world.Player.y = 32 * 32;
  Unit& walled = AddAlien(32 * 32, 32 * 32, kAlienAttack);
  Unit& watching = AddAlien(32 * 32 + 10, 32 * 32 + 10, kAlienWatch);
  std::size_t shotsSeen = 0;
  // Platform time runs 16 ms a frame, 9.6 seconds in all, so fire timers can come due while each
  // pass steps kFrame.
  for (int frame = 0; frame < 600; ++frame) {
    platform.AdvanceTime(16);
    UpdateAliens(game, kFrame);
    shotsSeen = std::max(shotsSeen, world.EnemyShots.size());
  }
  for (const Unit* alien : {&walled, &watching}) {
    EXPECT_TRUE(std::isfinite(alien->x) && std::isfinite(alien->y));
    // Each alien must stay within one 32-pixel tile of where it was placed.
    EXPECT_NEAR(alien->x, 32 * 32 + (alien == &watching ? 10 : 0), 32);
    EXPECT_NEAR(alien->y, 32 * 32 + (alien == &watching ? 10 : 0), 32);
  }
  EXPECT_GT(shotsSeen, 0u) << "a walled-in alien still fights";
}

TEST_F(EnemyBehaviourTest, AStepOutOfTheMapPutsTheAlienBackOnItsSpawnCell) {
  Unit& alien = AddAlien(20, 500, kAlienWander);  // spawned on tile (10, 10)
  alien.angle = 180;
  alien.wanderTimer = 50;
  MoveAlien(game, alien, kFrame);
  // The spawn tile (10, 10) is at 320, 320. The west step is then taken from there.
  EXPECT_NEAR(alien.x, 320 - kStep, 1e-3);
  EXPECT_NEAR(alien.y, 320, 1e-3);
}

TEST_F(EnemyBehaviourTest, FleeingReplacesTheFireTimerInsteadOfLeavingItBehind) {
  Unit& alien = AlienAt(99, kAlienAttack);
  alien.hp = 20;
  AddAlien(alien.x, alien.y - 300, kAlienWatch);
  // The attacker's fire timer is remembered to show that fleeing drops it and leaves the timer
  // count unchanged.
  const int fireTimer = alien.fireTimer;
  const std::size_t count = timers.Timers().size();
  UpdateAliens(game, kFrame);
  ASSERT_EQ(alien.aiState, kAlienFlee);
  EXPECT_FALSE(timers.TimerExists(fireTimer));
  EXPECT_TRUE(timers.TimerExists(alien.fireTimer));
  EXPECT_EQ(timers.Timers().size(), count);
}

TEST_F(EnemyBehaviourTest, AMissingTimerCountsAsRunOut) {
  // As after a mission's end emptied the timers and the mission was retried.
  Unit& attacker = AlienAt(99, kAlienAttack);
  // 350 pixels west is inside the 400-pixel range, so this alien is updated too.
  Unit& fleeing = AlienAt(-350, kAlienFlee);
  fleeing.previousAiState = kAlienAttack;
  fleeing.hp = 60;
  fleeing.wanderTimer = 30;
  // Clearing after both aliens exist removes the attacker's fire timer and the fleeing alien's
  // flee timer. The attacker then fires as if due, and the fleeing alien, at 60 of the 50 hit
  // points needed, returns.
  timers.Clear();
  UpdateAliens(game, kFrame);
  EXPECT_EQ(world.EnemyShots.size(), 1u);
  EXPECT_TRUE(timers.TimerExists(attacker.fireTimer));
  EXPECT_EQ(fleeing.aiState, kAlienAttack);
}

TEST_F(EnemyBehaviourTest, PassStopsWhenTheMissionHasEnded) {
  Unit& alien = AlienAt(200, kAlienWatch);
  alien.wanderTimer = 50;
  world.GameState = kStateFailed;
  // A failed mission makes the pass return 1 before any alien is touched, so the leg timer stays
  // at 50.
  EXPECT_EQ(UpdateAliens(game, kFrame), 1);
  EXPECT_EQ(alien.wanderTimer, 50);
  world.GameState = kStatePlaying;
  EXPECT_EQ(UpdateAliens(game, kFrame), 0);
  EXPECT_EQ(alien.wanderTimer, 49);
}

// Once per awake alien (none of them near the shot, so each pass fades it too), and once when no
// alien is awake, so that a shot never hangs in the air.
TEST_F(EnemyBehaviourTest, AlienShotsMoveOncePerAwakeAlienAndOnceWithNoneAwake) {
  struct Case {
    std::vector<float> aliens;  // distances east of the player; from 400 on an alien is frozen
    int passes;
  };
  // Aliens at 150 and -150 are awake and the one at 450 is frozen, so there are 2 passes. Both
  // aliens in {450, -400} are frozen, and an empty list still gives one pass.
  const Case cases[] = {{{150, -150, 450}, 2}, {{150}, 1}, {{450, -400}, 1}, {{}, 1}};
  for (const Case& c : cases) {
    world.Enemies.Clear();
    world.EnemyShots.Clear();
    for (float distance : c.aliens) AlienAt(distance, kAlienWatch).wanderTimer = 50;
    Shot& shot = world.EnemyShots.Add();
    shot.state = 3;
    shot.speed = 20;
    shot.angle = 90;  // south, away from everyone
    shot.alpha = 255;
    shot.x = world.Player.x;
    shot.y = world.Player.y + 100;
    UpdateAliens(game, 0.1f);
    EXPECT_NEAR(shot.y, world.Player.y + 100 + c.passes * 20, 1e-3) << c.aliens.size();  // 200 pixels per second
    // Each pass also lowers alpha by 10.
    EXPECT_EQ(shot.alpha, 255 - c.passes * 10) << c.aliens.size();
  }
}

TEST_F(EnemyBehaviourTest, DirectionAndHeadingHelpers) {
  Unit& alien = AddAlien(world.Player.x - 10, world.Player.y - 10);
  // The expected angles are those of the player-minus-alien vector in degrees. (10, 10) gives 45
  // and (0, -7) gives -90, so angles below zero occur.
  EXPECT_EQ(DirectionToPlayer(game, alien), 45);
  alien.x = world.Player.x;
  alien.y = world.Player.y + 7;
  EXPECT_EQ(DirectionToPlayer(game, alien), -90);
  for (int i = 0; i < 2000; ++i) {
    // Drawn 2000 times; every heading must fall in 1..359.
    const int heading = RandomHeading(game);
    ASSERT_GE(heading, 1);
    ASSERT_LE(heading, 359);
  }
}

}  // namespace
}  // namespace kestrava::game
