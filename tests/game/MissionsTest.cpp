/*
 * Tests the mission rules on the RulesFixture: starting a mission, its music, the alert beacons,
 * the screen tint's rhythm, each mission kind's objective, and winning or losing. The fixture
 * loads two music files as sounds 3 and 4, so StartMission's music changes can be seen through the
 * platform's sound calls and PlaysOf. PlayFrame calls the rule updates in the order of a playing
 * frame and stops after UpdateAliens when it returns nonzero, so nothing else runs in a frame that
 * ends the mission. FillMissionLists and ExpectMissionListsEmptied share one picture of which
 * lists a mission's end empties and which stay for a retry.
 */
#include "game/Missions.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/Constructors.h"
#include "game/EnemyBehaviour.h"
#include "game/GameStates.h"
#include "game/Progress.h"
#include "game/RulesFixture.h"

namespace kestrava::game {
namespace {

using platform::HeadlessPlatform;
// One frame at 60 frames per second, passed as the elapsed seconds of each update.
constexpr float kFrame = 1.0f / 60;

class MissionsTest : public testing::RulesFixture {
 protected:
  MissionsTest() {
    sounds.SetSoundEnabled(1);
    for (const char* file : {"music/Menu.ogg", "music/Space.ogg"}) {
      platform.AddFile(file, testing::Bytes("OggS sound"));
    }
    // Sound 4 comes from the menu music file and sound 3 from the space music file; the tests
    // below track sound 3.
    sounds.LoadSound(4, "music/Menu.ogg", 0, 40, 0, 2);
    sounds.LoadSound(3, "music/Space.ogg", 0, 40, 0, 2);
  }

  // The rules' part of a playing frame, in the order of the frame's world update.
  void PlayFrame() {
    // The clock moves 16 ms per frame, close to kFrame's 1/60 s.
    platform.AdvanceTime(16);
    if (UpdateAliens(game, kFrame) != 0) return;
    CheckLevelUp(game);
    UpdateAlerts(game, kFrame);
    UpdateScreenTint(game, kFrame);
    UpdatePickups(game, kFrame);
    Regenerate(game, kFrame);
    CheckMission(game, world.CurrentMission()->kind);
  }

  // Fills the lists that a mission's end empties.
  void FillMissionLists() {
    // Each list gets exactly one entry, so ExpectMissionListsEmptied can tell an emptied list from
    // a kept one by a size of 0 or 1.
    timers.AddTimer(0, 100, 9);
    AddFloatingText(world.PickupTexts, 40, 0, 0, "HP+ 30", 0, 1, 0, 0, 1, 0, 1);
    AddFloatingText(world.CombatTexts, 40, 0, 0, "Avoid", 0, 1, 0, 0, 1, 0, 1);
    AddFloatingText(world.ScreenTexts, 40, 0, 0, "GO!", 0, 1, 0, 0, 1, 0, 1);
    AddGameObject(game, world.WorldObjects, 1, 1, 0, 0, 1, 90, 1, kNone, 0, kNone, 255);
    AddGameObject(game, world.Pickups, 77, 95, 0, 0, 1, 90, 3, kNone, 0, kNone, 255);
    world.Particles.emplace_back();
    world.liveParticles = 1;
    world.EnemyShots.Add();
    AddAlien(100, 100);
  }

  void ExpectMissionListsEmptied() {
    EXPECT_TRUE(timers.Timers().empty());
    EXPECT_TRUE(world.PickupTexts.empty());
    EXPECT_TRUE(world.CombatTexts.empty());
    EXPECT_TRUE(world.WorldObjects.empty());
    EXPECT_TRUE(world.Particles.empty());
    EXPECT_EQ(world.liveParticles, 0);
    // What stays for a retry.
    EXPECT_EQ(world.Enemies.size(), 1u);
    EXPECT_EQ(world.EnemyShots.size(), 1u);
    EXPECT_EQ(world.Pickups.size(), 1u);
    EXPECT_EQ(world.ScreenTexts.size(), 1u);
  }
};

TEST_F(MissionsTest, StartMissionPreparesPlay) {
  world.GameState = kStateBriefing;
  world.Player.x = 400;
  world.Player.y = 300;
  platform.SetTime(5000);
  StartMission(game);

  EXPECT_EQ(world.GameState, kStatePlaying);
  // The camera offset puts the player at screen point (512, 384): 512 - 400 = 112 and 384 - 300 =
  // 84.
  EXPECT_EQ(world.Camera.offsetX, 512 - 400);
  EXPECT_EQ(world.Camera.offsetY, 384 - 300);
  // The tint starts invisible, at alpha 0, with a pulse range of 0 to 20.
  EXPECT_EQ(world.ScreenTint.color, 255);
  EXPECT_EQ(world.ScreenTint.alpha, 0);
  EXPECT_EQ(world.ScreenTint.low, 0);
  EXPECT_EQ(world.ScreenTint.high, 20);
  // StartMission makes these two control calls with 0; a mission's end makes the same calls with
  // 1.
  EXPECT_EQ(controlCalls, (std::vector<std::pair<int, int>>{{14, 0}, {15, 0}}));
  EXPECT_TRUE(timers.TimerExists(kTintPauseTimer));
  EXPECT_EQ(world.Inventory.CurrentIndex(), 0);
  EXPECT_EQ(world.Player.weapon.name, "WEAPONFLAME");
  EXPECT_EQ(world.Player.weapon.icon, 53);
  // The undrawn marker that picks a blood graphic's size.
  ASSERT_EQ(world.WorldObjects.size(), 1u);
  const GameObject& marker = *world.WorldObjects.begin();
  EXPECT_EQ(marker.kind, 1);
  EXPECT_EQ(marker.code, 0);
  EXPECT_EQ(marker.x, 300);
  // The marker's graphic is picked from 18 to 29.
  EXPECT_GE(marker.graphic, 18);
  EXPECT_LE(marker.graphic, 29);
  EXPECT_EQ(marker.startTime, 5000);
}

TEST_F(MissionsTest, MissionMusicStartsOnceAndMenuMusicStops) {
  sounds.PlaySound(4);
  StartMission(game);
  // The first Stop call is taken as the stop of the menu music started just before, and its
  // channel must be stopped.
  const auto stop = std::find_if(platform.SoundCalls().begin(), platform.SoundCalls().end(),
                                 [](const auto& call) { return call.kind == HeadlessPlatform::SoundCall::Stop; });
  ASSERT_NE(stop, platform.SoundCalls().end());
  EXPECT_EQ(platform.GetChannelStatus(stop->channel), platform::ChannelStatus::Stopped);
  EXPECT_EQ(PlaysOf(3), 1);

  StartMission(game);  // a restart while the music plays keeps the one copy
  EXPECT_EQ(PlaysOf(3), 1);

  // Once the music channel has finished, the next start plays the mission music again.
  platform.FinishAllChannels();
  StartMission(game);
  EXPECT_EQ(PlaysOf(3), 2);
}

TEST_F(MissionsTest, BeaconsArePlacedAtTheirFixedSpotWhileGraphicsAreOn) {
  struct Case {
    int graphicsLevel, alertsEnabled;
    std::size_t beacons;
  };
  CurrentMap().cells[40][40].name = "ALERT";
  CurrentMap().cells[3][70].name = "ALERT";
  // Beacons come only with a graphics level above 0 and alerts enabled; each ALERT cell then gives
  // one beacon, always placed at (1100, 400) whatever the cell.
  for (const Case& c : {Case{2, 1, 2}, Case{1, 1, 2}, Case{0, 1, 0}, Case{2, 0, 0}}) {
    world.Alerts.Clear();
    world.GraphicsLevel = c.graphicsLevel;
    world.AlertsEnabled = c.alertsEnabled;
    PlaceAlerts(game);
    ASSERT_EQ(world.Alerts.size(), c.beacons) << c.graphicsLevel << c.alertsEnabled;
    for (const GameObject& beacon : world.Alerts) {
      EXPECT_EQ(beacon.x, 1100);
      EXPECT_EQ(beacon.y, 400);
      EXPECT_EQ(beacon.kind, 8);
      EXPECT_EQ(beacon.text, "ALERT\r\nINTRUDER");
    }
  }
}

TEST_F(MissionsTest, BeaconTurnsAndFadesAfterItsDuration) {
  platform.SetTime(1000);
  GameObject& beacon = AddAlert(game, world.Alerts, world.AlertTypes["ALERT"], 1100, 400);
  UpdateAlerts(game, 0.25f);
  // The expected angles agree with a turn of 718 degrees per second from 0: 0.25 s gives 179.5,
  // and 0.01 s from 359 gives 366.18.
  EXPECT_FLOAT_EQ(beacon.angle, 179.5f);
  EXPECT_EQ(beacon.alpha, 255);
  beacon.angle = 359;
  platform.AdvanceTime(999);
  UpdateAlerts(game, 0.01f);
  EXPECT_EQ(beacon.angle, 0);  // 366.18 wraps to 0
  EXPECT_EQ(beacon.alpha, 255);
  platform.AdvanceTime(1);
  UpdateAlerts(game, kFrame);
  // Added at 1000 ms, the beacon keeps alpha 255 through 1999 ms and loses its first step at 2000
  // ms, once 1000 ms have passed.
  EXPECT_EQ(beacon.alpha, 254);

  GameObject& future = AddAlert(game, world.Alerts, world.AlertTypes["ALERT"], 1100, 400);
  future.startTime = static_cast<int>(game.Now()) + 50;
  future.angle = 10;
  UpdateAlerts(game, kFrame);
  EXPECT_EQ(future.angle, 10) << "a beacon of the future is left alone";
}

TEST_F(MissionsTest, BeaconThatFadesOutStartsTheMissionAgain) {
  // Only possible at graphics level 0, where the scene no longer removes it; the new start then
  // places no beacon.
  CurrentMap().cells[40][40].name = "ALERT";
  world.GraphicsLevel = 0;
  GameObject& beacon = AddAlert(game, world.Alerts, world.AlertTypes["ALERT"], 1100, 400);
  // At alpha 1 the beacon fades to nothing in this update.
  beacon.alpha = 1;
  platform.SetTime(2000);
  world.GameState = kStatePlaying;
  world.Camera.offsetX = 0;
  UpdateAlerts(game, kFrame);
  EXPECT_TRUE(world.Alerts.empty());
  EXPECT_EQ(world.GameState, kStatePlaying);
  // The restart recentres the camera on the player and starts the tint pause timer and the mission
  // music again.
  EXPECT_EQ(world.Camera.offsetX, 512 - world.Player.x);
  EXPECT_TRUE(timers.TimerExists(kTintPauseTimer));
  EXPECT_EQ(PlaysOf(3), 1);
}

TEST_F(MissionsTest, TintRestsOneSecondThenFlickersTwoAndRestsFive) {
  StartMission(game);  // at 0 ms
  ScreenTint& tint = world.ScreenTint;
  const auto at = [&](std::uint32_t ms) {
    platform.SetTime(ms);
    UpdateScreenTint(game, kFrame);
  };
  at(999);
  EXPECT_EQ(tint.pulsing, 0);
  EXPECT_EQ(tint.alpha, 0);
  at(1000);
  EXPECT_EQ(tint.pulsing, 1);
  EXPECT_EQ(tint.pulseStart, 1000);
  EXPECT_FLOAT_EQ(tint.alpha, 20);
  at(1001);
  // At the pulse start the value is the top of the range, since 10 * (cos + 1) spans 0 to 20 and
  // reaches 20 there; one ms later the test expects 10 * (cos(31) + 1).
  EXPECT_NEAR(tint.alpha, 10 * (std::cos(31.0) + 1), 1e-4);
  // clock records the time of the last update.
  EXPECT_EQ(tint.clock, 1001);
  at(2999);
  EXPECT_EQ(tint.pulsing, 1);
  const float last = tint.alpha;
  // The pulse lasts two seconds, from 1000 to 3000 ms, and the next starts five seconds after it
  // ends, at 8000 ms.
  at(3000);
  EXPECT_EQ(tint.pulsing, 0);
  EXPECT_EQ(tint.alpha, last) << "resting keeps the last value";
  at(7999);
  EXPECT_EQ(tint.pulsing, 0);
  at(8000);
  EXPECT_EQ(tint.pulsing, 1);
  EXPECT_EQ(tint.pulseStart, 8000);
}

TEST_F(MissionsTest, ObjectivesHoldAtTheirThresholds) {
  struct Case {
    int kind;
    int kills;
    float playerX;  // the target is at (1000, 500)
    bool won;
  };
  // Kind 1 needs at least 10 kills. Kind 2 needs the player within 30 pixels of the target, so
  // 1030 and 970.4 (29.6 away) win while 1031 does not. Kind 3 wins at once, and kind 4 does not
  // win even with 50 kills on the target.
  const Case cases[] = {
      {1, 9, 0, false},   {1, 10, 0, true},    {1, 12, 0, true},  // at least the kill target
      {2, 0, 1030, true}, {2, 0, 1031, false}, {2, 0, 970.4f, true}, {3, 0, 0, true}, {4, 50, 1000, false},
  };
  for (const Case& c : cases) {
    Mission& mission = *world.CurrentMission();
    mission.completed = 0;
    mission.targetX = 1000;
    mission.targetY = 500;
    world.GameState = kStatePlaying;
    world.Player.kills = c.kills;
    world.Player.x = c.playerX;
    world.Player.y = 500;
    CheckMission(game, c.kind);
    EXPECT_EQ(world.GameState, c.won ? kStateAccomplished : kStatePlaying)
        << c.kind << " " << c.kills << " " << c.playerX;
    EXPECT_EQ(mission.completed, c.won ? 1 : 0);
  }
}

TEST_F(MissionsTest, WinningEndsPlayAndTheLastMissionLeadsToTheFinalScreen) {
  struct Case {
    int missionIndex;
    int state, indexAfter;
  };
  // Missions 0 and 1 end in the accomplished state and keep their index; winning mission 2 leads
  // to the final screen and moves the index to 3.
  for (const Case& c :
       {Case{0, kStateAccomplished, 0}, Case{1, kStateAccomplished, 1}, Case{2, kStateAllAccomplished, 3}}) {
    // The kept lists are emptied first, because they survive each pass and would otherwise hold
    // more than one entry.
    world.Enemies.Clear();
    world.EnemyShots.Clear();
    world.Pickups.Clear();
    world.ScreenTexts.Clear();
    controlCalls.clear();
    FillMissionLists();
    world.Player.missionIndex = c.missionIndex;
    MissionWon(game);
    EXPECT_EQ(world.GameState, c.state);
    EXPECT_EQ(world.Player.missionIndex, c.indexAfter);
    EXPECT_EQ(world.CurrentMission()->completed, 1);
    EXPECT_EQ(controlCalls, (std::vector<std::pair<int, int>>{{14, 1}, {15, 1}}));
    ExpectMissionListsEmptied();
  }
}

TEST_F(MissionsTest, LosingEndsPlayAndKeepsTheEnemiesForTheRetry) {
  FillMissionLists();
  // Losing empties the same lists as winning but leaves the mission uncompleted.
  MissionLost(game);
  EXPECT_EQ(world.GameState, kStateFailed);
  EXPECT_EQ(world.CurrentMission()->completed, 0);
  EXPECT_EQ(controlCalls, (std::vector<std::pair<int, int>>{{14, 1}, {15, 1}}));
  ExpectMissionListsEmptied();
}

TEST_F(MissionsTest, AMissionLostInAFrameIsNotWonInTheSameFrame) {
  world.CurrentMission()->kind = 3;
  // CheckMission after MissionLost leaves the failed state and the completion flag alone, even
  // though kind 3 wins at once while playing.
  MissionLost(game);
  CheckMission(game, 3);
  EXPECT_EQ(world.GameState, kStateFailed);
  EXPECT_EQ(world.CurrentMission()->completed, 0);
}

// Lost in play and retried with Space, as the player does it: the alien that won fires again (its
// fire timer went with the emptied timers) and the retried mission goes on as the first try did.
TEST_F(MissionsTest, RetryPlaysLikeTheFirstTry) {
  // An alien 90 pixels right of a player with one life and one hit point; frames run until the
  // loss or 600 frames.
  AddAlien(world.Player.x + 90, world.Player.y, 3);
  world.Player.lives = 1;
  world.Player.hp = 1;
  world.MenuOpen = world.SkillTreeOpen = 0;
  platform.SetTime(1000);
  for (int frame = 0; frame < 600 && world.GameState == kStatePlaying; ++frame) PlayFrame();
  ASSERT_EQ(world.GameState, kStateFailed);
  platform.AdvanceTime(16);
  // One update without Space keeps the end screen.
  UpdateGame(game, kFrame);
  EXPECT_EQ(world.GameState, kStateFailed) << "waits for Space";
  // Space is pressed and released before the update, and the press is still expected to be noticed
  // when UpdateGame runs.
  platform.SetKeyDown(platform::Key::Space, true);
  platform.SetKeyDown(platform::Key::Space, false);
  platform.AdvanceTime(16);
  UpdateGame(game, kFrame);
  ASSERT_EQ(world.GameState, kStatePlaying);
  bool fired = false;  // a side-step between two shots takes up to about three seconds
  // 300 frames are five seconds of play.
  for (int frame = 0; frame < 300 && !fired && world.GameState == kStatePlaying; ++frame) {
    const std::size_t before = world.EnemyShots.size();
    PlayFrame();
    fired = world.EnemyShots.size() > before;
  }
  EXPECT_TRUE(fired) << "the alien fires again";
}

// Maps a designer may get wrong: the game goes on in a clear state.
TEST_F(MissionsTest, MapsWithoutSpawnPointsHangarOrPickups) {
  SetCode(40, 40, 86);  // only a player start
  for (int kind : {1, 2, 3}) {
    world.Enemies.Clear();
    world.Pickups.Clear();
    Mission& mission = *world.CurrentMission();
    mission.kind = kind;
    mission.completed = 0;
    mission.targetX = mission.targetY = 0;
    // ResetWorld followed by StartMission, as a fresh start does, then up to 300 frames.
    ResetWorld(game);
    StartMission(game);
    for (int frame = 0; frame < 300 && world.GameState == kStatePlaying; ++frame) PlayFrame();
    EXPECT_TRUE(world.Enemies.empty());
    EXPECT_TRUE(world.Pickups.empty());
    // The player stands on the start tile's pixel column: 40 * 32 = 1280.
    EXPECT_EQ(world.Player.x, 40 * 32);
    // Nothing to kill and no hangar to reach: only the defend mission ends.
    EXPECT_EQ(world.GameState, kind == 3 ? kStateAccomplished : kStatePlaying) << kind;
    // There is no hangar, so the target stays at 0.
    EXPECT_EQ(mission.targetX, 0);
  }
}

}  // namespace
}  // namespace kestrava::game
