// The three missions played through the whole program on the headless platform, from the title to
// the last end screen, with the loss and the retry, levels and the skill tree. Each scene of note
// is saved as a screenshot (into KESTRAVA_SCREENSHOT_DIR when it is set, else the test's scratch
// folder).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "app/Program.h"
#include "game/Combat.h"
#include "game/EnemyBehaviour.h"
#include "game/GameStates.h"
#include "game/MapLoader.h"
#include "game/MenuFlow.h"
#include "game/Missions.h"
#include "game/Progress.h"
#include "platform/HeadlessPlatform.h"

namespace kestrava::game {
namespace {

using platform::HeadlessPlatform;
using platform::Key;

class MissionFlowTest : public ::testing::Test {
 protected:
  // The references are taken from the program before StartUp runs; the pointer is parked where the
  // title is clicked.
  MissionFlowTest() : world(program.World()), game(program.Game()) {
    program.StartUp();
    platform.SetMousePosition(512, 600);
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) program.RunFrame();
  }
  // A key or button only counts across frames: it is held for one frame and released in the next.
  void TapKey(Key key) {
    platform.SetKeyDown(key, true);
    program.RunFrame();
    platform.SetKeyDown(key, false);
    program.RunFrame();
  }
  void ClickAt(int x, int y) {
    platform.SetMousePosition(x, y);
    platform.SetMouseButtonDown(1, true);
    program.RunFrame();
    platform.SetMouseButtonDown(1, false);
    program.RunFrame();
  }

  // From the title through the main menu into the first mission, as the briefing's "GO" does it.
  void EnterFirstMission() {
    // The first frame shows the title; the briefing state is then set directly and its GO control
    // triggered, without drawing the briefing page.
    Frames(1);
    ASSERT_EQ(world.GameState, kStateTitle);
    ClickAt(512, 600);
    ASSERT_EQ(world.GameState, kStateMainMenu);
    world.GameState = kStateBriefing;
    ActOnControl(game, kGoButtonControl);
    ASSERT_EQ(world.GameState, kStatePlaying);
  }

  // Three critical hits kill an alien; the kill counts as the play code counts it.
  void KillAliens(int count) {
    // Stops early when no aliens are left; each pass hits whichever alien is first in the list at
    // that moment.
    for (int i = 0; i < count && !world.Enemies.empty(); ++i) {
      Unit* alien = world.Enemies.First();
      Shot shot;
      shot.roll = 0;
      for (int hit = 0; hit < 3; ++hit) HitAlien(game, shot, *alien, 50, 30, 30, 40);
    }
  }

  // Keeps the player alive under fire.
  void Harden() { world.Player.hp = world.Player.maxHp = 1e6f; }

  void Screenshot(const std::string& name) {
    const char* directory = std::getenv("KESTRAVA_SCREENSHOT_DIR");
    // testing::TempDir already ends in a path separator, so only the variable's directory needs
    // one added.
    const std::string path = (directory != nullptr ? std::string(directory) + "/" : ::testing::TempDir()) + name;
    EXPECT_TRUE(platform.SaveScreenshot(path)) << path;
  }

  HeadlessPlatform platform;
  app::Program program{platform};
  World& world;
  Game& game;
};

TEST_F(MissionFlowTest, ThreeMissionsInOrderWithLevelsOnTheWay) {
  EnterFirstMission();
  Harden();
  KillAliens(3);
  // Forty frames give the play code time to count the three kills.
  Frames(40);
  EXPECT_EQ(world.Player.kills, 3);
  Screenshot("rules-hud-in-play.png");

  KillAliens(7);
  Frames(1);
  EXPECT_EQ(world.Player.kills, 10);
  EXPECT_EQ(world.Player.level, 2) << "one level per frame: 400 experience reach level 3 a frame later";
  EXPECT_EQ(world.GameState, kStateAccomplished);
  EXPECT_EQ(world.Missions.First()->completed, 1);
  Frames(10);
  Screenshot("rules-end-mission-complete.png");

  // Space on the end screen starts the next mission.
  TapKey(Key::Space);
  ASSERT_EQ(world.GameState, kStatePlaying);
  EXPECT_EQ(world.Player.missionIndex, 1);
  EXPECT_EQ(world.CurrentMission()->name, "Mission 2");
  EXPECT_EQ(world.Player.level, 1) << "a new mission starts the player afresh";
  Harden();
  const Mission& second = *world.CurrentMission();
  // Placed 20 pixels beside the mission's target, close enough for the second mission to be won in
  // the next frame.
  world.Player.x = second.targetX + 20;
  world.Player.y = second.targetY;
  Frames(1);
  EXPECT_EQ(world.GameState, kStateAccomplished);
  EXPECT_EQ(second.completed, 1);

  TapKey(Key::Space);
  EXPECT_EQ(world.CurrentMission()->name, "Mission 3");
  EXPECT_EQ(world.GameState, kStateAllAccomplished) << "defending is won in the first frame";
  EXPECT_EQ(world.Player.missionIndex, 3);
  Frames(10);
  Screenshot("rules-end-all-missions.png");
}

TEST_F(MissionFlowTest, LosingTheLastLifeShowsTheLossAndSpaceRetries) {
  EnterFirstMission();
  Unit& alien = *world.Enemies.First();
  // The first alien is put 60 pixels right of the player and set to attack, the player is left at
  // 1 hit point, and frames run until play ends or 3000 frames pass.
  alien.x = world.Player.x + 60;
  alien.y = world.Player.y;
  alien.aiState = kAlienAttack;
  const std::size_t aliens = world.Enemies.size();
  world.Player.hp = 1;
  for (int frame = 0; frame < 3000 && world.GameState == kStatePlaying; ++frame) Frames(1);
  ASSERT_EQ(world.GameState, kStateFailed);
  Frames(10);
  Screenshot("rules-end-game-over.png");

  TapKey(Key::Space);
  EXPECT_EQ(world.GameState, kStatePlaying);
  EXPECT_EQ(world.Enemies.size(), aliens) << "a retry goes on from where the mission ended";
  Harden();
  // Old shots are cleared so any shot seen afterwards was fired after the retry; the alien is
  // moved back beside the player every frame.
  world.EnemyShots.Clear();
  bool firedAgain = false;
  for (int frame = 0; frame < 600 && !firedAgain; ++frame) {
    alien.x = world.Player.x + 60;
    alien.y = world.Player.y;
    Frames(1);
    firedAgain = !world.EnemyShots.empty();
  }
  EXPECT_TRUE(firedAgain) << "the aliens fire again after the retry";
}

TEST_F(MissionFlowTest, AHurtAlienFleesToHeal) {
  EnterFirstMission();
  Harden();
  Unit& alien = *world.Enemies.First();
  alien.x = world.Player.x - 80;
  alien.y = world.Player.y + 30;
  alien.aiState = kAlienAttack;
  // An alien at 20 hit points in attack state, with its wander timer run out, switches to fleeing
  // in one frame and is more than 120 pixels away 90 frames later.
  alien.hp = 20;
  alien.wanderTimer = 0;
  Frames(1);
  ASSERT_EQ(alien.aiState, kAlienFlee);
  Frames(90);
  EXPECT_EQ(alien.aiState, kAlienFlee);
  EXPECT_GT(std::hypot(alien.x - world.Player.x, alien.y - world.Player.y), 120) << "it has walked off";
  Screenshot("rules-alien-fleeing.png");
}

TEST_F(MissionFlowTest, SkillTreeOpensAndSpendsThePointsOfLevelUps) {
  EnterFirstMission();
  Harden();
  // 400 experience is enough for two levels; since only one level is gained per frame, two frames
  // bring level 3 and two skill points.
  world.Player.experience = 400;
  Frames(2);
  EXPECT_EQ(world.Player.level, 3);
  EXPECT_EQ(world.Player.skillPoints, 2);
  const float x = world.Player.x;

  OpenSkillTree(game);  // the "Skilltree" button's reaction
  ClickAt(380, 200);    // skill 0
  ClickAt(580, 480);    // skill 6
  EXPECT_EQ(world.Player.skills[0] + world.Player.skills[6], 2);
  EXPECT_EQ(world.Player.skillPoints, 0);
  EXPECT_TRUE(world.PlayerShots.empty()) << "clicks on the page never fire";
  EXPECT_EQ(world.Player.x, x) << "the world stands still";
  Frames(5);
  Screenshot("rules-skill-tree.png");

  ClickAt(650, 590);  // confirm
  EXPECT_EQ(world.SkillTreeOpen, 0);
  // Confirming copies the draft into ownedSkills.
  EXPECT_EQ(world.Player.ownedSkills[0] + world.Player.ownedSkills[6], 2);
}

}  // namespace
}  // namespace kestrava::game
