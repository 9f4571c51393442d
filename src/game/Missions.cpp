#include "game/Missions.h"

#include <cmath>

#include "game/Campaign.h"
#include "game/Constructors.h"
#include "game/GameStates.h"
#include "game/MapLoader.h"
#include "game/MathHelpers.h"
#include "game/MenuFlow.h"
#include "game/Particles.h"

namespace kestrava::game {

namespace {

constexpr int kTintColor = 255;  // red
constexpr float kTintLow = 0, kTintHigh = 20;
constexpr int kFirstPulseDelay = 1000;  // ms after the mission start
constexpr int kPulseTime = 2000;        // ms of flicker
constexpr int kRestTime = 5000;         // ms between flickers
constexpr double kPulseFrequency = 31;  // radians per millisecond
constexpr int kBeaconX = 1100, kBeaconY = 400;

void SetPlayButtonsHidden(Game& game, int hidden) {
  for (int control : kPlayButtons) game.setControlHidden(control, hidden);
}

// The mission music keeps playing across restarts and the next mission; a second copy over it
// would play out of step.
void PlayMissionMusic(Game& game, int music) {
  game.sounds.StopSound(kMenuMusic);
  if (!game.sounds.SoundPlaying(music)) game.sounds.PlaySound(music);
}

void EquipFirstWeapon(Game& game) {
  const Weapon* first = game.world.Inventory.First();
  if (first != nullptr) EquipWeapon(game, game.world.WeaponTypes[first->name], game.world.Player);
}

// The lists that a mission's end empties; enemies, shots, pickups and beacons stay.
void ClearMissionLists(Game& game) {
  game.timers.Clear();
  game.world.PickupTexts.Clear();
  game.world.CombatTexts.Clear();
  game.world.WorldObjects.Clear();
  ClearParticles(game);
}

bool ObjectiveReached(const World& world, const Mission& mission, int kind) {
  const Unit& player = world.Player;
  switch (kind) {
    case kKillObjective:
      // At least: kills are never reset, and two kills in one frame can pass the target.
      return player.kills >= mission.killTarget;
    case kReachObjective:
      return DistanceBetween(player.x, player.y, mission.targetX, mission.targetY) <= kTargetRadius;
    case kDefendObjective:
      return true;
    default:
      return false;
  }
}

}  // namespace

void StartMission(Game& game) {
  World& world = game.world;
  world.Camera.offsetX = static_cast<float>(game.ScreenWidth()) / 2 - world.Player.x;
  world.Camera.offsetY = static_cast<float>(game.ScreenHeight()) / 2 - world.Player.y;
  world.GameState = kStatePlaying;
  world.ScreenTint.color = kTintColor;
  world.ScreenTint.alpha = 0;
  world.ScreenTint.low = kTintLow;
  world.ScreenTint.high = kTintHigh;
  SetPlayButtonsHidden(game, 0);
  game.timers.AddTimer(game.Now(), kFirstPulseDelay, kTintPauseTimer);
  if (const Mission* mission = world.CurrentMission()) PlayMissionMusic(game, mission->map.music);
  EquipFirstWeapon(game);
  PlaceAlerts(game);
  // A marker of kind 1, which is never drawn: the blood graphic and the size of 5..14 pixels it
  // takes are stored and not seen. It stays because the mission start places it in WorldObjects
  // and because its two random draws come before every later roll of the mission.
  const int blood = RandomBloodGraphic(game.platform);
  const int size = RandomInt(game.platform, 9, 0) + 5;
  AddGameObject(game, world.WorldObjects, 0, blood, 300, 300, 0, 0, 1, size, static_cast<int>(game.Now()), kNone, 255);
}

void PlaceAlerts(Game& game) {
  World& world = game.world;
  const Mission* mission = world.CurrentMission();
  if (mission == nullptr || world.AlertsEnabled == 0 || world.GraphicsLevel <= 0) return;
  for (int column = 0; column < kMapSize; ++column) {
    for (int row = 0; row < kMapSize; ++row) {
      if (mission->map.cells[column][row].name == "ALERT") {
        AddAlert(game, world.Alerts, world.AlertTypes["ALERT"], kBeaconX, kBeaconY);
      }
    }
  }
}

void UpdateAlerts(Game& game, float dt) {
  CurrentList<GameObject>& alerts = game.world.Alerts;
  const float now = static_cast<float>(game.Now());
  for (GameObject* alert = alerts.First(); alert != nullptr; alert = alerts.Next()) {
    const float age = now - static_cast<float>(alert->startTime);
    if (age < 0) continue;
    if (alert->kind == kBeaconKind) {
      alert->angle += kBeaconTurnRate * dt;
      if (alert->angle >= 360) alert->angle = 0;
    }
    if (alert->duration != 0 && age >= static_cast<float>(alert->duration)) {
      if (alert->alpha >= 1) alert->alpha -= 1;
      if (alert->alpha <= 0) {
        alerts.DeleteCurrent();
        StartMission(game);
      }
    }
  }
}

void UpdateScreenTint(Game& game, float) {
  ScreenTint& tint = game.world.ScreenTint;
  TimerList& timers = game.timers;
  const std::uint32_t now = game.Now();
  tint.clock = static_cast<int>(now);
  if (timers.TimerExpired(kTintPauseTimer, now)) {
    timers.RemoveTimer(kTintPauseTimer);
    tint.pulsing = 1;
    tint.pulseStart = static_cast<int>(now);
    timers.AddTimer(now, kPulseTime, kTintPulseTimer);
  }
  if (timers.TimerExpired(kTintPulseTimer, now)) {
    timers.RemoveTimer(kTintPulseTimer);
    tint.pulsing = 0;
    timers.AddTimer(now, kRestTime, kTintPauseTimer);
  }
  if (tint.pulsing == 1) {
    const double elapsed = static_cast<double>(tint.clock) - tint.pulseStart;
    tint.alpha =
        static_cast<float>((tint.high - tint.low) * 0.5 * (std::cos(kPulseFrequency * elapsed) + 1) + tint.low);
  }
}

void CheckMission(Game& game, int kind) {
  World& world = game.world;
  const Mission* mission = world.CurrentMission();
  if (mission == nullptr || world.GameState != kStatePlaying) return;
  if (ObjectiveReached(world, *mission, kind)) MissionWon(game);
}

void MissionWon(Game& game) {
  World& world = game.world;
  if (Mission* mission = world.CurrentMission()) mission->completed = 1;
  world.GameState = kStateAccomplished;
  if (world.Player.missionIndex + 1 >= kMissionCount) {
    world.Player.missionIndex += 1;
    world.GameState = kStateAllAccomplished;
  }
  SetPlayButtonsHidden(game, 1);
  ClearMissionLists(game);
  KeepCampaign(game);
}

void MissionLost(Game& game) {
  game.world.GameState = kStateFailed;
  SetPlayButtonsHidden(game, 1);
  ClearMissionLists(game);
}

}  // namespace kestrava::game
