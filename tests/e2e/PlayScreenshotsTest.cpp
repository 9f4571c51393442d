/*
 * Renders the headless game at chosen moments and checks the last presented frame's quads, grouped
 * by graphic number, before saving that frame as a PNG in the test temp folder. The fixture starts
 * the game when it is built. Play clicks past the title into the first mission. AlienBesidePlayer
 * leaves one enemy on the map and places it. Drawn filters the frame's quads by graphic. Each test
 * builds a scene, runs frames, asserts on quad counts, positions, blend mode or alpha, and then
 * calls Save.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/Combat.h"
#include "game/GameFixture.h"
#include "support/HeadlessGame.h"

namespace kestrava {
namespace {

class PlayScreenshots : public ::testing::Test {
 protected:
  PlayScreenshots() { run.StartUp(); }

  // Saves the last presented frame; the pictures are kept for a look at them.
  void Save(const std::string& name) {
    const std::string path = ::testing::TempDir() + "kestrava-play-" + name + ".png";
    // A failed save stops only this helper, so the test goes on; the streamed path names the file
    // that could not be written.
    ASSERT_TRUE(run.platform.SaveScreenshot(path)) << path;
    std::printf("screenshot: %s\n", path.c_str());
  }
  // Reads the frame most recently presented, so it reflects the last Frame call and not the
  // current world state.
  game::testing::DrawnQuads Drawn(int graphic) {
    return game::testing::QuadsOfGraphic(run.platform.PresentedFrame(), run.Game().graphics, graphic);
  }
  // Starts the first mission with the pointer resting right of the player.
  void Play() {
    run.Frames(2);
    run.Click();
    run.Frame();
    run.EnterMission();
    run.MoveMouse(600, 384);
    run.Frames(3);
  }
  // The first alien, moved beside the player (world offsets), alone on the map.
  game::Unit& AlienBesidePlayer(float dx, float dy) {
    game::World& world = run.World();
    // Trims from the end: Last makes the final entry current and DeleteCurrent removes it, until
    // only the first enemy remains.
    while (world.Enemies.size() > 1) {
      world.Enemies.Last();
      world.Enemies.DeleteCurrent();
    }
    game::Unit& alien = *world.Enemies.First();
    // Offsets are in world units from the player, who is drawn at the screen centre, so the alien
    // appears at screen (512 + dx, 384 + dy).
    alien.x = world.Player.x + dx;
    alien.y = world.Player.y + dy;
    alien.aiState = 1;
    return alien;
  }

  testing::HeadlessGame run;
};

TEST_F(PlayScreenshots, TheTitleWithItsSparks) {
  run.Frames(60);
  EXPECT_EQ(run.World().GameState, game::kStateTitle);
  EXPECT_GE(Drawn(76).size(), 50u) << "a spark per frame, living well over a second";
  EXPECT_EQ(Drawn(76)[0].blend, platform::BlendMode::Additive);
  Save("title");
}

TEST_F(PlayScreenshots, ThePlayerAmongWalls) {
  Play();
  ASSERT_EQ(run.World().GameState, game::kStatePlaying);
  EXPECT_GE(Drawn(37).size(), 500u) << "the floor under the whole screen (26 x 21 cells of the map at the start)";
  const auto player = Drawn(2);
  ASSERT_EQ(player.size(), 1u);
  // Corners 0 and 2 are opposite, so their midpoint is the quad's centre. It should sit at the
  // centre of the 1024 x 768 screen.
  const float centreX = (player[0].corners[0].x + player[0].corners[2].x) / 2;
  const float centreY = (player[0].corners[0].y + player[0].corners[2].y) / 2;
  EXPECT_NEAR(centreX, 512, 1.5);
  EXPECT_NEAR(centreY, 384, 1.5);
  Save("walls");
}

TEST_F(PlayScreenshots, AShotInFlightWithItsTrail) {
  Play();
  game::World& world = run.World();
  game::Unit& alien = AlienBesidePlayer(110, 40);
  alien.angle = 200;
  world.Enemies.First();
  game::FireShot(run.Game(), world.EnemyShots, alien);
  // Puts the pointer over the alien: the screen centre plus the same world offset, since the
  // player is drawn at the centre.
  run.MoveMouse(512 + 110, 384 + 40);
  run.Frame();
  run.Click();
  run.Frames(5);
  EXPECT_EQ(Drawn(4).size(), 1u) << "the alien's shot";
  EXPECT_GE(Drawn(75).size(), 6u) << "its trail";
  Save("shot-trail");
}

TEST_F(PlayScreenshots, AKillWithBlood) {
  Play();
  game::World& world = run.World();
  game::Unit& alien = AlienBesidePlayer(70, 10);
  // Low hit points, so a single hit is enough to kill.
  alien.hp = 5;
  run.MoveMouse(512 + 70, 384 + 10);
  // Refills energy before each click so every attempt can fire. The loop stops at the first kill,
  // or after 40 attempts of 6 frames each.
  for (int attempt = 0; attempt < 40 && world.Player.kills == 0; ++attempt) {
    world.Player.energy = 50;
    run.Click();
    run.Frames(6);
  }
  ASSERT_EQ(world.Player.kills, 1);
  run.Frames(14);  // the rising "Killed!" shows after 200 ms
  const auto decals = std::count_if(world.WorldObjects.begin(), world.WorldObjects.end(),
                                    [](const game::GameObject& object) { return object.kind == 6; });
  EXPECT_GE(decals, 1);
  EXPECT_GE(Drawn(76).size(), 50u) << "the blood burst";
  Save("kill-blood");
}

TEST_F(PlayScreenshots, TheDamageFlash) {
  Play();
  game::World& world = run.World();
  game::Unit& alien = AlienBesidePlayer(40, 0);
  alien.angle = 180;
  world.Enemies.First();
  game::FireShot(run.Game(), world.EnemyShots, alien);
  world.EnemyShots.Current()->roll = 0;  // a critical hit: the strong flash
  // Waits at most 20 frames for the shot to land. One hit takes hit points from 100 to 90.
  for (int frame = 0; frame < 20 && world.Player.hp == 100; ++frame) run.Frame();
  ASSERT_EQ(world.Player.hp, 90);
  ASSERT_EQ(world.Player.flashMode, 2);
  run.Frames(50);
  const auto flash = Drawn(59);
  ASSERT_EQ(flash.size(), 1u);
  EXPECT_GE(flash[0].alpha, 90);
  Save("damage-flash");
}

}  // namespace
}  // namespace kestrava
