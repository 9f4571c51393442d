/*
 * Drives the combat functions one call at a time against the world, game, platform and timers that
 * PlayFixture provides, and checks the fields they leave on units, shots and texts. Helpers from
 * the fixture set map cells (SetCode), place aliens and shots, and load and count sounds. The
 * lists in the world carry a cursor (First, Next, Last, Current) that some functions read or leave
 * behind, so tests set it before a call and check where it ends. One world serves all the cases of
 * a test, so loops clear lists and reset cells between cases.
 */
#include "game/Combat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "game/Particles.h"
#include "play/PlayFixture.h"

namespace kestrava::game {
namespace {

using CombatTest = testing::PlayFixture;

// A 60th of a second; the loops step time in these frames as the game does.
constexpr float kFrame = 1.0f / 60;

// ---------------------------------------------------------------- moving against walls

TEST_F(CombatTest, WalkingStopsAtWallsAndSlidesAlongThem) {
  // angle is in degrees, code is written into every listed cell, and stopsX and stopsY say on
  // which axis the player must be held.
  struct Case {
    const char* what;
    float angle;
    int code;
    std::vector<std::pair<int, int>> cells;
    bool stopsX, stopsY;
  };
  // A full column of cells 4 and a full row 4, that is a wall from pixel 128 given 32-pixel cells,
  // 10 cells long so a sliding player cannot walk around it.
  std::vector<std::pair<int, int>> column4, row4;
  for (int i = 0; i < 10; ++i) {
    column4.emplace_back(4, i);
    row4.emplace_back(i, 4);
  }
  // The player starts at (100, 100), in cell (3, 3).
  const Case cases[] = {
      {"east into a wall", 0, 21, column4, true, false},
      {"diagonal into a wall east: slides south", 45, 8, column4, true, false},
      {"diagonal into a wall south: slides east", 45, 1, row4, false, true},
      {"diagonal into a lone corner cell", 45, 21, {{4, 4}}, true, true},
      {"north-west into a lone corner cell", 225, 1, {{1, 1}}, true, true},
      {"a blocking code that is no wall", 0, 86, column4, false, false},
      {"a code that blocks nothing", 0, 2, column4, false, false},
  };
  // Each case writes its cells here and clears them again at the end of the loop, so the next case
  // starts on an empty map.
  for (const Case& c : cases) {
    for (const auto& [column, row] : c.cells) SetCode(column, row, c.code);
    Unit& player = world.Player;
    player.x = player.y = 100;
    player.angle = c.angle;
    player.strafe = 0;
    player.speed = 10;
    // 120 frames are 2 seconds. At speed 10 the player covers 70 pixels a second, as the next test
    // shows, so about 140 pixels, or about 99 per axis on a diagonal. That clears the 60-pixel
    // "moved" threshold when unblocked.
    for (int frame = 0; frame < 120; ++frame) MovePlayer(game, kFrame);
    // Only angles 0, 45 and 225 are used, so an angle above 90 is the north-west case, and the
    // distances are measured in the direction of travel.
    const bool westward = c.angle > 90;
    const float movedX = westward ? 100 - player.x : player.x - 100;
    const float movedY = westward ? 100 - player.y : player.y - 100;
    // Stopped: the body (15 pixels each way) ends within the probe's look-ahead of the wall.
    const float wallX = westward ? 64 : 128, wallY = westward ? 64 : 128;
    if (c.stopsX) {
      EXPECT_LT(movedX, 25) << c.what;
      EXPECT_LE(std::abs((westward ? player.x - 15 : player.x + 15) - wallX), 11) << c.what;
    } else {
      EXPECT_GT(movedX, 60) << c.what;
    }
    if (c.stopsY) {
      EXPECT_LT(movedY, 25) << c.what;
      EXPECT_LE(std::abs((westward ? player.y - 15 : player.y + 15) - wallY), 11) << c.what;
    } else if (c.angle != 0) {
      EXPECT_GT(movedY, 60) << c.what;
    }
    for (const auto& [column, row] : c.cells) SetCode(column, row, 0);
  }
}

// Speed 10 moves 70 pixels per second. Strafe 90 turns the walk direction to south (y grows
// downwards) without changing the facing. Speed -10 for half a second moves 35 pixels back, west.
TEST_F(CombatTest, WalkingSpeedStrafeAndBackwards) {
  Unit& player = world.Player;
  player.x = player.y = 1280;
  player.angle = 0;
  player.speed = 10;
  player.strafe = 90;  // D: walks south while facing east
  MovePlayer(game, 1.0f);
  EXPECT_NEAR(player.x, 1280, 1e-3);
  EXPECT_NEAR(player.y, 1350, 1e-3);
  player.speed = -10;  // S: backwards
  player.strafe = 0;
  MovePlayer(game, 0.5f);
  EXPECT_NEAR(player.x, 1245, 1e-3);
}

// The player is put back at the top left of his spawn cell, 40 * 32 and 41 * 32, once the cell he
// would step into lies outside the map.
TEST_F(CombatTest, AStepOffTheMapPutsThePlayerBackOnHisSpawnCell) {
  Unit& player = world.Player;
  player.spawnColumn = 40;
  player.spawnRow = 41;
  player.x = 40;  // cell 1; a step west lands on cell 1 still (rounded), then cell 0
  player.y = 640;
  player.angle = 180;
  player.speed = 10;
  MovePlayer(game, kFrame);
  EXPECT_LT(player.x, 40);
  player.x = 24;  // (24 - 10) / 32 rounds to 0: outside
  MovePlayer(game, kFrame);
  EXPECT_EQ(player.x, 1280);
  EXPECT_EQ(player.y, 1312);
}

// ---------------------------------------------------------------- aiming and the crosshair

TEST_F(CombatTest, AimDistanceClampsAndCrosshairSize) {
  // distance is the pointer's offset right of the aiming point. aim is the aimDistance expected
  // after AimPlayer, clamped to 180..250. size is the crosshairSize expected from UpdateCrosshair:
  // 13 up to 200, 18 at 201 and 30 from 249.
  struct Case {
    int distance, aim, size;
  };
  // The distance is measured from half the player's size right of and below his screen position.
  const Case cases[] = {{0, 180, 13},   {150, 180, 13}, {200, 180, 13}, {201, 201, 18},
                        {249, 249, 30}, {250, 250, 30}, {400, 250, 30}};
  for (const Case& c : cases) {
    // 512 and 384 are the player's screen position with the camera centred on him; the extra 15
    // reaches his aiming point.
    world.PointerX = 512 + 15 + c.distance;
    world.PointerY = 384 + 15;
    AimPlayer(game);
    EXPECT_EQ(world.Player.aimDistance, c.aim) << c.distance;
    UpdateCrosshair(game);
    EXPECT_EQ(world.Player.crosshairSize, c.size) << c.distance;
    // The crosshair's x stays on the pointer whatever distance was clamped.
    EXPECT_EQ(world.Player.crosshairX, static_cast<float>(world.PointerX));
  }
}

TEST_F(CombatTest, ThePlayerTurnsToTheMouseUnlessItIsCloserThanTwentyPixels) {
  Unit& player = world.Player;
  player.angle = 33;
  // sqrt(12 * 12 + 15 * 15) = sqrt(369), about 19.2, which is under 20, so the angle is left as it
  // was.
  world.PointerX = 512 + 12;  // 12 and 15 pixels off: 19 from the player's screen position
  world.PointerY = 384 + 15;
  AimPlayer(game);
  EXPECT_EQ(player.angle, 33);
  // The direction is taken from half the size up and left of the player's screen position.
  world.PointerX = 512 - 15 + 100;
  world.PointerY = 384 - 15 + 100;
  AimPlayer(game);
  // The pointer lies 100 right and 100 below that origin, which gives 45 degrees.
  EXPECT_NEAR(player.angle, 45, 1e-4);
  world.PointerX = 512 - 15;
  world.PointerY = 384 - 15 - 100;
  AimPlayer(game);
  // Straight up gives -90, not 270: y grows downwards, and the angle is not folded into 0..360.
  EXPECT_NEAR(player.angle, -90, 1e-4);
}

TEST_F(CombatTest, CrosshairTurnsRedOverAnAlienWithinFiringDistance) {
  world.PointerX = 600;
  world.PointerY = 400;
  world.Player.aimDistance = 180;  // centre: the mouse + 180 / 8 - 16 = mouse + 6
  // The crosshair centre is at screen (606, 406), which is world (1280 + 94, 1280 + 22) with the
  // camera on 1280. The alien is placed exactly 20 pixels right of it, the largest offset that
  // still counts.
  Unit& alien = AddAlien(1280 + (606 - 512) + 20, 1280 + (406 - 384));
  UpdateCrosshair(game);
  // 0x0000FF is the colour the test name calls red; white means no target.
  EXPECT_EQ(world.Player.crosshairColor, 0x0000FF);
  alien.x += 1;  // 21 pixels off
  UpdateCrosshair(game);
  EXPECT_EQ(world.Player.crosshairColor, 0xFFFFFF);
  alien.x -= 1;
  // 201 is one past the firing distance of 200, the same limit a click is held to.
  world.Player.aimDistance = 201;
  UpdateCrosshair(game);
  EXPECT_EQ(world.Player.crosshairColor, 0xFFFFFF) << "out of firing distance";
}

// ---------------------------------------------------------------- firing

TEST_F(CombatTest, FireShotTakesTheWeaponsValues) {
  // The sound must be loaded for PlaysOf to count its plays.
  LoadSound(34);
  Unit& player = world.Player;
  player.angle = 44.6f;
  FireShot(game, world.PlayerShots, player);
  ASSERT_EQ(world.PlayerShots.size(), 1u);
  const Shot& shot = *world.PlayerShots.Current();
  EXPECT_EQ(shot.graphic, 6);
  EXPECT_EQ(shot.width, 8);
  EXPECT_EQ(shot.height, 16);
  // 44.6 is stored rounded to whole degrees.
  EXPECT_EQ(shot.angle, 45);
  EXPECT_EQ(shot.speed, 20);
  EXPECT_EQ(shot.color, 255);
  EXPECT_EQ(shot.alpha, 255);
  EXPECT_EQ(shot.state, 3);
  EXPECT_EQ(shot.reach, 32);
  // roll is drawn in 0..100 on each shot; the hit tests below set it by hand.
  EXPECT_GE(shot.roll, 0);
  EXPECT_LE(shot.roll, 100);
  EXPECT_EQ(PlaysOf(34), 1);
}

TEST_F(CombatTest, AShotFliesTwoHundredPixelsASecondAndFadesPastItsReach) {
  Shot& shot = AddPlayerShot(1280, 1280, 0, 100);
  // Speed 100 flies 200 pixels a second, so 0.1 s moves it 20 pixels.
  UpdatePlayerShots(game, 0.1f);
  EXPECT_NEAR(shot.x, 1300, 1e-3);
  EXPECT_EQ(shot.alpha, 255);
  // Within reach + 32 = 64 pixels of the player it keeps its alpha; beyond, it loses 20 a frame.
  int frames = 0;
  // The 100-frame guard ends the loop if the shot is never removed, so a failure shows as a wrong
  // count instead of a hang.
  while (!world.PlayerShots.empty() && frames < 100) {
    UpdatePlayerShots(game, 0.1f);
    ++frames;
  }
  EXPECT_EQ(frames, 3 + 13) << "3 frames to 64 pixels, then 13 fading steps below 1";
}

// ---------------------------------------------------------------- hits

TEST_F(CombatTest, RollBoundariesAgainstAnAlien) {
  LoadSound(5);
  struct Case {
    int roll;
    float hp;
    const char* text;
  };
  // With the arguments below, rolls 0..30 take 40 hp with a critical text, 31..50 take 30, and
  // 51..100 are avoided. Each row sits on one side of a boundary.
  const Case cases[] = {{0, 60, "Critical - 40"}, {30, 60, "Critical - 40"}, {31, 70, "- 30"},
                        {50, 70, "- 30"},         {51, 100, "Avoid"},        {100, 100, "Avoid"}};
  for (const Case& c : cases) {
    world.Enemies.Clear();
    world.CombatTexts.Clear();
    platform.ClearRecords();
    Unit& alien = AddAlien(1400, 1280);
    Shot shot;
    shot.x = 1390;
    shot.y = 1280;
    shot.roll = c.roll;
    HitAlien(game, shot, alien, 50, 30, 30, 40);
    EXPECT_EQ(alien.hp, c.hp) << c.roll;
    ASSERT_EQ(world.CombatTexts.size(), 1u) << c.roll;
    const FloatingText& text = *world.CombatTexts.Current();
    EXPECT_EQ(text.text, c.text) << c.roll;
    const bool avoided = c.hp == 100;
    EXPECT_EQ(text.color, avoided ? 0xFFFFFF : 0x0000FF);
    EXPECT_EQ(text.alpha, avoided ? 100 : 0);
    EXPECT_EQ(text.typeface, 40);
    EXPECT_EQ(text.fadeTime, 1.0f);
    // A normal hit is written where the shot is, the others where the alien is.
    EXPECT_EQ(text.x, (c.text[0] == '-' ? 1390 : 1400) - 1280 + 512) << c.roll;
    EXPECT_EQ(PlaysOf(5), avoided ? 0 : 1) << c.roll;
  }
}

TEST_F(CombatTest, RollBoundariesAgainstThePlayer) {
  LoadSound(17);
  LoadSound(18);
  struct Case {
    int roll;
    float hp;
    int flash, sound;
    const char* text;
  };
  // With 40, 10, 5, 10, rolls 0..10 are criticals for 10 with flash 2 and sound 17, 11..40 take 5
  // with flash 1 and sound 18, and from 41 on they are avoided with no flash or sound.
  const Case cases[] = {{0, 90, 2, 17, "Critical - 10"}, {10, 90, 2, 17, "Critical - 10"}, {11, 95, 1, 18, "- 5"},
                        {40, 95, 1, 18, "- 5"},          {41, 100, 0, 0, "Avoid!"},        {100, 100, 0, 0, "Avoid!"}};
  for (const Case& c : cases) {
    world.Player.hp = 100;
    world.Player.flashMode = 0;
    world.PickupTexts.Clear();
    platform.ClearRecords();
    Shot shot;
    shot.roll = c.roll;
    HitPlayer(game, shot, 40, 10, 5, 10);
    EXPECT_EQ(world.Player.hp, c.hp) << c.roll;
    EXPECT_EQ(world.Player.flashMode, c.flash) << c.roll;
    // Hits on the player go to PickupTexts, not CombatTexts as hits on aliens do.
    ASSERT_EQ(world.PickupTexts.size(), 1u);
    EXPECT_EQ(world.PickupTexts.Current()->text, c.text) << c.roll;
    EXPECT_EQ(PlaysOf(17) + PlaysOf(18), c.sound == 0 ? 0 : 1);
    if (c.sound != 0) {
      EXPECT_EQ(PlaysOf(c.sound), 1) << c.roll;
    }
  }
}

TEST_F(CombatTest, OneShotHitsAnAlienOnceWhileAnotherShotIsOutside) {
  // Two shots in flight, one through the alien and one far from it: the far one must not
  // re-arm the near one's hit on every frame.
  Unit& alien = AddAlien(1400, 1280);
  AddPlayerShot(1360, 1280, 0, 40);
  AddPlayerShot(1280, 1000, 270, 40);
  for (int frame = 0; frame < 30; ++frame) UpdatePlayerShots(game, kFrame);
  // 100 - 30 = 70: exactly one hit in 30 frames, even though the shot lies inside the alien for
  // several of them.
  EXPECT_EQ(alien.hp, 70);
  EXPECT_EQ(world.CombatTexts.size(), 1u);
  // The hit moves the alien's AI state from 2 to 3 and remembers the old one.
  EXPECT_EQ(alien.aiState, 3);
  EXPECT_EQ(alien.previousAiState, 2);
}

TEST_F(CombatTest, AShotHitsAnAlienThatMovedOntoItSinceTheLastFrame) {
  Unit& near = AddAlien(1400, 1280);
  Unit& far = AddAlien(1800, 1280);
  AddPlayerShot(1290, 1000, 0, 40);
  // dt 0 keeps the shots still, so only the aliens' positions decide a hit.
  UpdatePlayerShots(game, 0);
  EXPECT_EQ(near.hp, 100);
  EXPECT_EQ(world.Enemies.Current(), &far);  // a miss leaves the aliens at the last, as the walk does
  far.x = 1290;
  far.y = 1000;
  UpdatePlayerShots(game, 0);
  // The second call tests the alien now under the shot although no alien was hit before, so the
  // hit test is made afresh each frame.
  EXPECT_EQ(far.hp, 70);
  EXPECT_EQ(near.hp, 100);
}

TEST_F(CombatTest, TheHitRadiusIsTheRoundedDistance) {
  struct Case {
    int dx, dy;
    bool hit;
  };
  // 30 pixels of radius: sqrt(929) = 30.48 rounds to 30, sqrt(932) = 30.53 to 31.
  const Case cases[] = {{0, 30, true}, {20, 23, true}, {16, 26, false}, {0, 31, false}};
  for (const Case& c : cases) {
    // Both lists are cleared so a shot or alien from the previous row cannot hit or be hit.
    world.Enemies.Clear();
    world.PlayerShots.Clear();
    Unit& alien = AddAlien(1400, 1280);
    AddPlayerShot(static_cast<float>(1400 - c.dx), static_cast<float>(1280 - c.dy), 0, 40);
    UpdatePlayerShots(game, 0);
    EXPECT_EQ(alien.hp < 100, c.hit) << c.dx << "," << c.dy;
  }
}

TEST_F(CombatTest, AShotPassesThroughOneAlienAndHitsTheNext) {
  Unit& first = AddAlien(1340, 1280);
  Unit& second = AddAlien(1400, 1280);
  AddPlayerShot(1290, 1280, 0, 40);
  // The first alien is at 1340 and the second at 1400; after hitting the first the shot keeps
  // flying and hits the second, each for 30.
  for (int frame = 0; frame < 30; ++frame) UpdatePlayerShots(game, kFrame);
  EXPECT_EQ(first.hp, 70);
  EXPECT_EQ(second.hp, 70);
}

TEST_F(CombatTest, AKillGivesExperienceBloodAndLeavesNoFireTimer) {
  LoadSound(6);
  Unit& alien = AddAlien(1400, 1280);
  // 30 hp and roll 40, a normal hit for 30, take the alien to 0.
  alien.hp = 30;
  const int fireTimer = alien.fireTimer;
  ASSERT_TRUE(timers.TimerExists(fireTimer));
  Shot shot;
  shot.roll = 40;
  // HitAlien removes the alien at the list's cursor, so the cursor is put on it first.
  world.Enemies.Last();
  HitAlien(game, shot, alien, 50, 30, 30, 40);
  EXPECT_TRUE(world.Enemies.empty());
  // The alien's fire timer goes with it; a timer left behind would keep firing for a removed unit.
  EXPECT_FALSE(timers.TimerExists(fireTimer));
  EXPECT_EQ(world.Player.kills, 1);
  EXPECT_EQ(world.Player.experience, 40);
  EXPECT_EQ(PlaysOf(6), 1);
  // One text for the hit and one "Killed!", added last.
  ASSERT_EQ(world.CombatTexts.size(), 2u);
  const FloatingText& killed = *world.CombatTexts.Last();
  EXPECT_EQ(killed.text, "Killed!");
  EXPECT_EQ(killed.scale, 2.0f);
  // Blood for the hit and for the kill: 51 particles and a green decal each.
  EXPECT_EQ(world.liveParticles, 102);
  ASSERT_EQ(world.WorldObjects.size(), 2u);
  for (const GameObject& decal : world.WorldObjects) {
    EXPECT_EQ(decal.kind, 6);
    EXPECT_EQ(decal.color, 0x00FF00);
    EXPECT_EQ(decal.alpha, 200);
    EXPECT_GE(decal.graphic, 18);
    EXPECT_LE(decal.graphic, 29);
    EXPECT_GE(decal.drawSize, 5);
    EXPECT_LE(decal.drawSize, 10);
    EXPECT_EQ(decal.x, 1400);
  }
}

TEST_F(CombatTest, AnAlienDiesFromTheFourthNormalHitOrTheThirdWithACritical) {
  // 100 hp: three normal hits leave 10, so the fourth kills. A critical 40 plus two hits of 30
  // reach 100 on the third. The ASSERT catches a death that comes too soon.
  for (const std::vector<int>& rolls : {std::vector<int>{40, 40, 40, 40}, std::vector<int>{0, 40, 40}}) {
    world.Enemies.Clear();
    Unit& alien = AddAlien(1400, 1280);
    for (std::size_t i = 0; i < rolls.size(); ++i) {
      ASSERT_EQ(world.Enemies.size(), 1u) << "died early, at hit " << i;
      Shot shot;
      shot.roll = rolls[i];
      HitAlien(game, shot, alien, 50, 30, 30, 40);
    }
    EXPECT_TRUE(world.Enemies.empty());
  }
}

TEST_F(CombatTest, BloodOnlyAtTheHighGraphicsLevel) {
  // Below the high level no particles or decals are made, even for a critical.
  world.GraphicsLevel = 1;
  Unit& alien = AddAlien(1400, 1280);
  Shot shot;
  shot.roll = 0;
  HitAlien(game, shot, alien, 50, 30, 30, 40);
  EXPECT_EQ(world.liveParticles, 0);
  EXPECT_TRUE(world.WorldObjects.empty());
}

TEST_F(CombatTest, AKillInTheMiddleOfTheWalkLetsTheNextAlienBeTested) {
  // The three aliens lie one pixel apart, so one shot passes through all of them. The middle one
  // has only 10 hp and is removed while the list is being walked.
  Unit& left = AddAlien(1330, 1280);
  Unit& middle = AddAlien(1330, 1281);
  middle.hp = 10;
  Unit& right = AddAlien(1330, 1282);
  AddPlayerShot(1300, 1280, 0, 40);
  for (int frame = 0; frame < 30; ++frame) UpdatePlayerShots(game, kFrame);
  // Two aliens left, and the outer ones each took 30, so the removal did not make the walk skip
  // the next alien.
  EXPECT_EQ(world.Enemies.size(), 2u);
  EXPECT_EQ(left.hp, 70);
  EXPECT_EQ(right.hp, 70);
  EXPECT_EQ(world.Player.kills, 1);
}

TEST_F(CombatTest, TheLastLifeEndsTheMissionAlsoAfterARetry) {
  LoadSound(13);
  LoadSound(14);
  LoadSound(15);
  LoadSound(16);
  // A retry leaves lives at 0, so the second pass starts from 0 and must end the mission again,
  // going to -1.
  for (int lives : {1, 0}) {  // after a retry the lives stay at 0
    world.GameState = kStatePlaying;
    world.PickupTexts.Clear();
    Unit& player = world.Player;
    player.lives = lives;
    player.hp = 5;
    player.flashMode = 0;
    Shot shot;
    // Roll 20 is a normal hit for 5, exactly the remaining hp.
    shot.roll = 20;
    shot.x = 1290;
    shot.y = 1270;
    HitPlayer(game, shot, 40, 10, 5, 10);
    EXPECT_EQ(world.GameState, kStateFailed) << lives;
    // hp is refilled and the screen flashes as on a critical.
    EXPECT_EQ(player.hp, 100);
    EXPECT_EQ(player.lives, lives - 1);
    EXPECT_EQ(player.flashMode, 2);
    const FloatingText& killed = *world.PickupTexts.Last();
    EXPECT_EQ(killed.text, "Killed!");
    EXPECT_EQ(killed.scale, 3.0f);
    EXPECT_EQ(killed.x, 1290 - 1280 + 512);
    // The "Killed!" text stands 20 pixels below the shot's screen position.
    EXPECT_EQ(killed.y, 1270 - 1280 + 384 + 20);
  }
  // One of the four death sounds plays per death, two in all.
  EXPECT_EQ(PlaysOf(13) + PlaysOf(14) + PlaysOf(15) + PlaysOf(16), 2);
}

TEST_F(CombatTest, AnAlienShotThatHitsThePlayerIsGoneAndEndsTheMissionOnTheLastLife) {
  Unit& alien = AddAlien(1320, 1280);
  // A copy, so turning the shooter west does not turn the alien itself.
  Unit shooter = alien;
  shooter.angle = 180;
  FireShot(game, world.EnemyShots, shooter);
  world.EnemyShots.Current()->roll = 20;
  world.Player.hp = 5;
  world.Player.regenerating = 1;
  // UpdateAlienShots works against the alien at the list's cursor, so it is set to the only alien.
  world.Enemies.First();
  // The loop stops at the first change of state, so later frames cannot act on a failed mission.
  for (int frame = 0; frame < 30 && world.GameState == kStatePlaying; ++frame) UpdateAlienShots(game, kFrame);
  EXPECT_EQ(world.GameState, kStateFailed);
  EXPECT_EQ(world.Player.regenerating, 0);
  EXPECT_TRUE(world.EnemyShots.empty());
  EXPECT_EQ(world.Enemies.size(), 1u) << "the aliens stay for a retry";
}

// ---------------------------------------------------------------- walls and shots

TEST_F(CombatTest, EveryWallCodeStopsBothSidesShotsEvenWithoutWallObjects) {
  // 1, 8 and 21 are the codes that stopped the player in the walking test; each is checked with
  // player shots and alien shots.
  for (int code : {1, 8, 21}) {
    for (bool alienShot : {false, true}) {
      world.PlayerShots.Clear();
      world.EnemyShots.Clear();
      world.Enemies.Clear();
      world.Player.hp = 100;
      // With the wall objects gone, only the code in the map can stop the shot.
      world.WorldObjects.Clear();  // as after a retry
      SetCode(41, 40, code);       // x 1312..1343, in front of the shooter
      Unit shooter = world.Player;
      shooter.angle = 0;
      if (alienShot) {
        // An alien behind the wall fires west at the player; the shot must not get through.
        Unit& alien = AddAlien(1380, 1280);
        shooter = alien;
        shooter.angle = 180;
        FireShot(game, world.EnemyShots, shooter);
        world.EnemyShots.Current()->roll = 0;
        // Each frame sets the cursor back to the first alien, because UpdateAlienShots reads the
        // alien under it.
        for (int frame = 0; frame < 60 && !world.EnemyShots.empty(); ++frame) {
          world.Enemies.First();
          UpdateAlienShots(game, kFrame);
        }
        EXPECT_EQ(world.Player.hp, 100) << "code " << code;
      } else {
        Unit& alien = AddAlien(1350, 1280);
        // The shot starts at 1300, west of the wall cell at 1312..1343, with the alien at 1350
        // behind it.
        shooter.x = 1300;
        FireShot(game, world.PlayerShots, shooter);
        world.PlayerShots.Current()->roll = 0;
        for (int frame = 0; frame < 60 && !world.PlayerShots.empty(); ++frame) UpdatePlayerShots(game, kFrame);
        // Roll 0 would be a critical, so full hp means no hit at all.
        EXPECT_EQ(alien.hp, 100) << "code " << code << ": a shot stopped by a wall hits nothing";
      }
      SetCode(41, 40, 0);
    }
  }
}

TEST_F(CombatTest, APlayerShotAtAWallIsHiddenAtOnceButRemovedOnlyPastItsReach) {
  SetCode(40, 39, 21);  // just north of the player
  // The shot starts 10 pixels below the wall cell and flies north (270).
  Shot& shot = AddPlayerShot(1280, 1270, 270, 100);
  UpdatePlayerShots(game, kFrame);
  // Hidden means alpha below 0; the shot stays in the list until it passes its reach.
  EXPECT_EQ(shot.alpha, -10);
  EXPECT_EQ(world.PlayerShots.size(), 1u);
}

TEST_F(CombatTest, AlienShotsFadeOncePerAlienUpdatedAwayFromIt) {
  Unit& alien = AddAlien(1100, 1100);
  AddAlien(1500, 1500);
  Unit shooter = alien;
  // 100 pixels from the first alien and farther still from the second, so neither counts as near.
  shooter.x = 1000;  // 100 pixels from the first alien
  shooter.y = 1100;
  shooter.angle = 180;
  FireShot(game, world.EnemyShots, shooter);
  Shot& shot = *world.EnemyShots.Current();
  world.Enemies.First();
  // dt 0 keeps the shot in place, so each call only fades it by 10, once per alien under the
  // cursor.
  UpdateAlienShots(game, 0);
  EXPECT_EQ(shot.alpha, 245);
  EXPECT_EQ(alien.moveState, 2);
  // Moving the cursor to the second alien fades the shot again: the fade is counted per alien
  // update, not per frame.
  world.Enemies.Next();
  UpdateAlienShots(game, 0);
  EXPECT_EQ(shot.alpha, 235);
  // 235 - 23 * 10 = 5; the next step would drop it below 1, and the shot is removed.
  for (int pass = 0; pass < 23; ++pass) UpdateAlienShots(game, 0);
  EXPECT_EQ(shot.alpha, 5);
  UpdateAlienShots(game, 0);
  EXPECT_TRUE(world.EnemyShots.empty());
}

}  // namespace
}  // namespace kestrava::game
