/*
 * Drives UpdateGame one frame at a time through the fixture's virtual platform. The platform clock
 * moves 17 ms per frame, keys and mouse buttons are set between frames, and the tests check the
 * game state machine, firing, keys, camera and pointer capture. Presses and releases made between
 * two frames are still seen when the next frame reads input, which Tap and Click rely on. The
 * fixture records calls to game.setControlHidden so menu changes can be checked. Several tests run
 * cases in order on the same world, so a case may depend on the one before it.
 */
#include "game/GameStates.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/Fatal.h"
#include "game/Particles.h"
#include "play/PlayFixture.h"

namespace kestrava::game {
namespace {

using platform::Key;

class GameStatesTest : public testing::PlayFixture {
 protected:
  GameStatesTest() {
    // Each call is kept as (control id, hidden flag).
    game.setControlHidden = [this](int id, int hidden) { controlCalls.push_back({id, hidden}); };
    // The test name's "away from the player" matters: a pointer within 20 pixels of the player
    // would leave his angle unchanged.
    platform.SetMousePosition(600, 400);  // inside the screen, away from the player
    // The inventory cursor starts on the first weapon, so weapon switching counts from a known
    // place.
    world.Inventory.First();
  }

  // One frame of 17 ms on the virtual clock.
  void Frame(float dt = 1.0f / 60) {
    // The clock advances 17 ms whatever dt is. So Frame(0) still moves clock-driven timers such as
    // footsteps, while moving nothing by dt.
    platform.AdvanceTime(17);
    UpdateGame(game, dt);
  }
  // Pressed and let go between two frames, as a quick tap is.
  void Tap(Key key) {
    // Both calls come before the next frame, so the key is up again when it is read; only a
    // remembered press can register.
    platform.SetKeyDown(key, true);
    platform.SetKeyDown(key, false);
  }
  void Click() {
    platform.SetMouseButtonDown(1, true);
    platform.SetMouseButtonDown(1, false);
  }
  // Puts the mouse at a distance right of the player's aiming point (his screen position plus 15).
  void AimAt(int distance) { platform.SetMousePosition(512 + 15 + distance, 384 + 15); }

  // Filled by the hook set in the constructor, in call order.
  std::vector<std::pair<int, int>> controlCalls;
};

// ---------------------------------------------------------------- the state machine

TEST_F(GameStatesTest, TheTitleWaitsForAClickAndOpensTheMainMenu) {
  world.GameState = kStateTitleFade;
  world.TitleFade = 255;
  // With TitleFade already 255, a frame with dt 0 is enough to switch to the title and post the
  // prompt.
  Frame(0);
  EXPECT_EQ(world.GameState, kStateTitle) << "the title is faded in already";
  ASSERT_EQ(world.ScreenTexts.size(), 1u);
  const FloatingText& prompt = *world.ScreenTexts.First();
  EXPECT_EQ(prompt.text, "Press Mousekey to start");
  EXPECT_EQ(prompt.typeface, 43);
  EXPECT_EQ(prompt.keep, 1);
  EXPECT_EQ(prompt.x, 256);
  EXPECT_EQ(prompt.y, 384);
  platform.SetMouseButtonDown(1, true);
  Frame();
  EXPECT_EQ(world.GameState, kStateTitle) << "a press alone does nothing";
  platform.SetMouseButtonDown(1, false);
  Frame();
  EXPECT_EQ(world.GameState, kStateMainMenu);
  EXPECT_TRUE(world.ScreenTexts.empty());
  // Opening the main menu shows controls 7, 8, 9 and 21, in that order.
  EXPECT_EQ(controlCalls, (std::vector<std::pair<int, int>>{{7, 0}, {8, 0}, {9, 0}, {21, 0}}));
}

TEST_F(GameStatesTest, TheTitleFadesInAtFiftyASecondAndSparks) {
  world.GameState = kStateTitleFade;
  world.TitleFade = 0;
  // 50 per second: one full second from 0 gives 50.
  Frame(1.0f);
  EXPECT_EQ(world.TitleFade, 50);
  EXPECT_EQ(world.GameState, kStateTitleFade);
  EXPECT_EQ(world.liveParticles, 1) << "one title spark per frame";
  world.TitleFade = 254;
  // 254 + 5 passes 255, so the fade is clamped to 255 and the title state begins.
  Frame(0.1f);
  EXPECT_EQ(world.GameState, kStateTitle);
  EXPECT_EQ(world.TitleFade, 255);
  world.GameState = kStateMainMenu;
  const int sparks = world.liveParticles;
  Frame(0);
  EXPECT_EQ(world.liveParticles, sparks) << "no sparks in the menus";
}

TEST_F(GameStatesTest, AQuickTapOnTheTitleIsNotLost) {
  world.GameState = kStateTitle;
  Click();
  Frame();
  EXPECT_EQ(world.GameState, kStateMainMenu);
}

TEST_F(GameStatesTest, SpaceRetriesAFailedMissionAsItEnded) {
  // The alien sits about 600 pixels from the player at 1280.
  Unit& alien = AddAlien(1700, 1700);  // beyond the aliens' active radius: it neither moves nor heals
  alien.hp = 42;
  world.GameState = kStateFailed;
  Frame();
  EXPECT_EQ(world.GameState, kStateFailed) << "waits for Space";
  Tap(Key::Space);
  Frame();
  EXPECT_EQ(world.GameState, kStatePlaying);
  ASSERT_EQ(world.Enemies.size(), 1u);
  EXPECT_EQ(world.Enemies.First()->hp, 42) << "the aliens stay where they were";
  // The retry posts "GO!" as its last screen text.
  EXPECT_EQ(world.ScreenTexts.Last()->text, "GO!");
}

TEST_F(GameStatesTest, SpaceAfterAWinGoesOnToTheNextMissionAfresh) {
  Mission& second = world.Missions.Add();
  second.kind = 2;
  second.map = world.Missions.First()->map;
  // The first index is the column: [10][12] puts the player at 10 * 32 = 320 and 12 * 32 = 384,
  // and [20][20] gives the alien at 640.
  second.map.objectLayer[10][12] = 86;  // the player's start
  second.map.objectLayer[20][20] = 66;  // a spawn point
  world.Missions.First();
  // An alien from the finished mission; after the switch the first alien is the new mission's one
  // at 640.
  AddAlien(1500, 1500);
  world.GameState = kStateAccomplished;
  Tap(Key::Space);
  Frame();
  EXPECT_EQ(world.GameState, kStatePlaying);
  EXPECT_EQ(world.Player.missionIndex, 1);
  EXPECT_EQ(world.CurrentMission(), &second);
  EXPECT_EQ(world.Player.x, 320);
  EXPECT_EQ(world.Player.y, 384);
  ASSERT_FALSE(world.Enemies.empty());
  EXPECT_EQ(world.Enemies.First()->x, 640) << "the new mission's aliens";
}

TEST_F(GameStatesTest, FunctionKeyTwelveShowsTheHelpAndSkipsTheFrame) {
  SpawnParticle(game, world.Particles, 1, 5000, 75, 75, 100, 100, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 255, 255);
  Tap(Key::F12);
  // dt 0.5 would move the particle, so an unchanged life shows that the rest of the frame was
  // skipped.
  Frame(0.5f);
  ASSERT_EQ(platform.Messages().size(), 1u);
  EXPECT_EQ(platform.Messages()[0].title, kWindowTitle);
  EXPECT_EQ(platform.Messages()[0].text, "Control: Shoot = Left Mousebutton,Walk = Keys W + D");
  EXPECT_EQ(world.Particles.front().life, 1) << "not even the particles move on";
}

// The player's last step brought him within reach of the hangar, and in the next frame, before
// the objective is tested, an alien shot kills him: that is a loss, not a loss and a win.
TEST_F(GameStatesTest, DyingBesideTheHangarIsALossNotAWin) {
  Mission& mission = *world.Missions.First();
  mission.kind = 2;
  // The hangar is 25 pixels from the player, within reach for the objective test.
  mission.targetX = world.Player.x + 25;
  mission.targetY = world.Player.y;
  Unit& shooter = AddAlien(1320, 1280);
  FireShot(game, world.EnemyShots, shooter);
  Shot& deadly = *world.EnemyShots.Current();
  // The shot is put 10 pixels east of the player, heading west, with roll 0 for a critical that
  // takes his last 10 hp.
  deadly.x = 1290;
  deadly.angle = 180;
  deadly.roll = 0;
  world.Player.hp = 10;
  Frame();
  EXPECT_EQ(world.GameState, kStateFailed);
  // The mission stays uncompleted because the death is handled first.
  EXPECT_EQ(mission.completed, 0);
}

// ---------------------------------------------------------------- firing

TEST_F(GameStatesTest, AClickFiresOnReleaseWithinReachAndCostsTenEnergy) {
  AimAt(100);
  // One frame first, so the pointer position is read and the aim set before the click.
  Frame();
  platform.SetMouseButtonDown(1, true);
  Frame();
  EXPECT_TRUE(world.PlayerShots.empty()) << "nothing on the press";
  platform.SetMouseButtonDown(1, false);
  Frame();
  EXPECT_EQ(world.PlayerShots.size(), 1u);
  // 50 - 10 = 40; NEAR allows for regeneration during the frames.
  EXPECT_NEAR(world.Player.energy, 40, 0.5);
  Click();
  Frame();
  EXPECT_EQ(world.PlayerShots.size(), 2u) << "a tap between two frames fires as well";
}

TEST_F(GameStatesTest, AClickBeyondTwoHundredPixelsFiresNothing) {
  // One pixel past the firing distance.
  AimAt(201);
  Frame();
  Click();
  Frame();
  EXPECT_TRUE(world.PlayerShots.empty());
  EXPECT_EQ(world.Player.energy, 50);
}

TEST_F(GameStatesTest, WithoutEnergyAClickShowsOneNotice) {
  // 9 is one below the shot's cost of 10.
  world.Player.energy = 9;
  world.Player.maxEnergy = 9;  // nothing regenerates past it
  AimAt(50);
  Frame();
  Click();
  Frame();
  EXPECT_TRUE(world.PlayerShots.empty());
  ASSERT_EQ(world.ScreenTexts.size(), 1u);
  EXPECT_EQ(world.ScreenTexts.First()->text, "Not Enough Energie");
  EXPECT_EQ(world.ScreenTexts.First()->scale, 2);
  Click();
  Frame();
  // While the notice shows, a new click adds no second one.
  EXPECT_EQ(world.ScreenTexts.size(), 1u) << "nothing more while it shows";
}

TEST_F(GameStatesTest, ClicksOnAnOpenMenuOrSkillTreeNeverFire) {
  AimAt(50);
  Frame();
  // Each flag is tried on its own: menu only, then skill tree only.
  for (auto [menu, skillTree] : {std::pair{1, 0}, std::pair{0, 1}}) {
    world.MenuOpen = menu;
    world.SkillTreeOpen = skillTree;
    Click();
    Frame();
    EXPECT_TRUE(world.PlayerShots.empty()) << menu << skillTree;
    EXPECT_EQ(world.Player.energy, 50);
  }
}

// The in-game menu's "Close" (350..530 x 380..440) lies over skill 2 (352..406 x 361..414).
TEST_F(GameStatesTest, SkillTreeClicksAreNotHandledWhileTheMenuIsOpen) {
  // One point earned and one to spend, so the skill can be bought exactly once.
  world.Player.earnedSkillPoints = world.Player.skillPoints = 1;
  world.SkillTreeOpen = 1;
  platform.SetMousePosition(380, 400);
  // The open menu comes first: it must leave the point unspent for the second pass to buy skill 2.
  for (const int menu : {1, 0}) {
    world.MenuOpen = menu;
    Click();
    Frame();
    EXPECT_EQ(world.Player.skills[2], 1 - menu) << "menu open: " << menu;
    EXPECT_EQ(world.Player.skillPoints, menu) << "menu open: " << menu;
  }
}

// ---------------------------------------------------------------- keys

TEST_F(GameStatesTest, TheFirstHeldMovementKeyOfWSADCounts) {
  struct Case {
    std::vector<Key> held;
    float speed;
    int strafe;
  };
  // W and S set speed 10 or -10; A and D alone set strafe -90 or 90 with speed 10. When both kinds
  // are held, the earlier key in W, S, A, D order wins. With no key, speed drops to 0 and the last
  // case's strafe is kept.
  const Case cases[] = {
      {{Key::W, Key::D}, 10, 0}, {{Key::S, Key::A}, -10, 0},  {{Key::A}, 10, -90},
      {{Key::D}, 10, 90},        {{Key::A, Key::D}, 10, -90}, {{}, 0, -90},  // no key: the last strafe stays
  };
  for (const Case& c : cases) {
    for (Key key : c.held) platform.SetKeyDown(key, true);
    Frame();
    EXPECT_EQ(world.Player.speed, c.speed);
    EXPECT_EQ(world.Player.strafe, c.strafe);
    // Keys are let go after each case so the next starts with none held.
    for (Key key : c.held) platform.SetKeyDown(key, false);
  }
}

TEST_F(GameStatesTest, StrafingKeepsTheFiringFramesWalkingForwardsDoesNot) {
  world.Player.moveState = 3;
  platform.SetKeyDown(Key::A, true);
  // Reading the keyboard and handling the keys directly, without a whole frame, keeps everything
  // else in the frame from changing moveState.
  platform.ReadKeyboard();
  HandlePlayerKeys(game);
  ASSERT_EQ(world.Player.strafe, -90);
  EXPECT_EQ(world.Player.moveState, 3);
  platform.SetKeyDown(Key::W, true);
  platform.ReadKeyboard();
  HandlePlayerKeys(game);
  EXPECT_EQ(world.Player.moveState, 0);
}

TEST_F(GameStatesTest, TabStepsThroughTheFiveWeaponsAndBackToTheFirst) {
  // Five taps reach the last weapon and the sixth wraps to the first.
  const char* order[] = {"WEAPONPISTOL", "WEAPONPISTOL2", "WEAPONASSAULT",
                         "WEAPONLASER",  "WEAPONFLAME",   "WEAPONPISTOL"};
  for (const char* name : order) {
    Tap(Key::Tab);
    Frame();
    EXPECT_EQ(world.Player.weapon.name, name);
    EXPECT_EQ(world.ScreenTexts.Last()->text, name) << "the name is shown";
  }
}

// The window manager's Alt+Tab reaches the game as a Tab with Alt down (or let go together with it).
TEST_F(GameStatesTest, TabWithAltSwitchesNoWeapon) {
  const int first = world.Inventory.CurrentIndex();
  for (const Key alt : {Key::LeftAlt, Key::RightAlt}) {
    // The frame after pressing Alt records it as held before Tab arrives.
    platform.SetKeyDown(alt, true);
    Frame();
    Tap(Key::Tab);
    Frame();
    EXPECT_EQ(world.Inventory.CurrentIndex(), first) << "Alt held";
    // Alt and Tab are both pressed and let go before the next frame; the press still counts as an
    // Alt+Tab.
    Tap(alt);
    Tap(Key::Tab);
    Frame();
    EXPECT_EQ(world.Inventory.CurrentIndex(), first) << "both let go between two readings";
  }
  Tap(Key::Tab);
  Frame();
  EXPECT_EQ(world.Inventory.CurrentIndex(), first + 1) << "Alt let go before";
}

TEST_F(GameStatesTest, FootstepsSoundEveryHundredMillisecondsWhileWalking) {
  // Step sounds are the even ids 20..28; all five are loaded because any of them may play.
  for (int id = 20; id <= 28; id += 2) LoadSound(id);
  platform.SetKeyDown(Key::W, true);
  // 36 * 17 = 612 ms, room for 5 or 6 steps at one per 100 ms, depending on when the first one
  // falls.
  for (int frame = 0; frame < 36; ++frame) Frame();  // 612 ms
  int steps = 0;
  for (int id = 20; id <= 28; id += 2) steps += PlaysOf(id);
  EXPECT_GE(steps, 5);
  EXPECT_LE(steps, 6);
  platform.SetKeyDown(Key::W, false);
  // One frame after the key is let go lets the walk stop before counting resumes.
  Frame();
  for (int frame = 0; frame < 36; ++frame) Frame();
  int after = 0;
  for (int id = 20; id <= 28; id += 2) after += PlaysOf(id);
  EXPECT_EQ(after, steps) << "standing still is silent";
}

TEST_F(GameStatesTest, ArrowKeysPanEverFasterAndWalkingBringsTheCameraBack) {
  const float start = world.Camera.offsetX;
  platform.SetKeyDown(Key::Left, true);
  Frame();
  // The pan grows by one pixel each frame: 11, 12, 13.
  EXPECT_EQ(world.Camera.offsetX, start + 11);
  Frame();
  EXPECT_EQ(world.Camera.offsetX, start + 11 + 12);
  Frame();
  EXPECT_EQ(world.Camera.offsetX, start + 11 + 12 + 13);
  // Panning turns camera follow off until walking turns it back on.
  EXPECT_EQ(world.CameraFollows, 0);
  platform.SetKeyDown(Key::Left, false);
  Frame();
  EXPECT_EQ(world.Camera.offsetX, start + 36) << "stays while no key is held";
  platform.SetKeyDown(Key::D, true);
  // 20 frames of walking with D turn follow back on and let the camera glide onto the player.
  for (int frame = 0; frame < 20; ++frame) Frame();
  EXPECT_EQ(world.CameraFollows, 1);
  // It snaps onto the player before he takes the frame's step.
  EXPECT_NEAR(world.Camera.offsetX, 512 - world.Player.x, 1.5) << "glided back onto the player";
  EXPECT_NEAR(world.Camera.offsetY, 384 - world.Player.y, 1.5);
}

// ---------------------------------------------------------------- the pointer hand-over

TEST_F(GameStatesTest, ThePointerIsCapturedInsideAndLetGoAtTheEdge) {
  struct Case {
    int x, y;
    bool captured;
    int screenX;
  };
  // The screen is 1024 x 768. The pointer is captured only strictly inside it, 1..1022 by 1..766.
  // On the edge or beyond it is let go, and the screen pointer is clamped to 0..1023.
  const Case cases[] = {
      {1, 1, true, 1},          {0, 300, false, 0},      {-50, 300, false, 0},     {500, 300, true, 500},
      {1023, 300, false, 1023}, {1022, 766, true, 1022}, {1100, 900, false, 1023},
  };
  for (const Case& c : cases) {
    platform.SetMousePosition(c.x, c.y);
    Frame();
    EXPECT_EQ(world.MouseCaptured, c.captured ? 1 : 0) << c.x << "," << c.y;
    EXPECT_EQ(platform.MouseCaptured(), c.captured) << c.x << "," << c.y;
    EXPECT_EQ(world.PointerX, c.screenX) << "the screen mouse stays on the screen";
  }
}

TEST_F(GameStatesTest, ACapturedPointerIsHeldAtTheEdgeAndThenLetGo) {
  platform.SetMousePosition(500, 300);
  Frame();
  ASSERT_EQ(world.MouseCaptured, 1);
  // A jump far outside in one frame leaves the pointer at the edge and ends the capture.
  platform.SetMousePosition(-300, 300);  // a fast move out: the grab holds it at the edge
  Frame();
  EXPECT_EQ(world.PointerX, 0);
  EXPECT_EQ(world.MouseCaptured, 0);
  EXPECT_FALSE(platform.MouseCaptured());
}

}  // namespace
}  // namespace kestrava::game
