// Stand-ins for the rules of the world (enemy behaviour, missions, progress, HUD) until their
// real implementations arrive; just enough for the play code and its tests to run.
#include "game/EnemyBehaviour.h"
#include "game/Hud.h"
#include "game/MathHelpers.h"
#include "game/Missions.h"
#include "game/Particles.h"
#include "game/Progress.h"
#include "game/Combat.h"
#include "game/Constructors.h"
#include "game/GameStates.h"

namespace kestrava::game {

int UpdateAliens(Game& game, float dt) {
  World& world = game.world;
  for (Unit* alien = world.Enemies.First(); alien != nullptr; alien = world.Enemies.Next()) {
    const int d = Distance(RoundHalfEven(alien->x), RoundHalfEven(alien->y), RoundHalfEven(world.Player.x),
                           RoundHalfEven(world.Player.y));
    if (d >= 400) continue;
    UpdateAlienShots(game, dt);
    if (world.GameState == kStateFailed || world.GameState == kStateAccomplished) return 1;
  }
  return 0;
}

void StartMission(Game& game) {
  World& world = game.world;
  world.Camera.offsetX = static_cast<float>(game.ScreenWidth()) / 2 - world.Player.x;
  world.Camera.offsetY = static_cast<float>(game.ScreenHeight()) / 2 - world.Player.y;
  world.GameState = kStatePlaying;
  world.ScreenTint = ScreenTint{0, 0, 20, 255, 0, 0, 0};
  if (const Weapon* first = world.Inventory.First()) EquipWeapon(game, world.WeaponTypes[first->name], world.Player);
}

void UpdateAlerts(Game&, float) {}
void UpdateScreenTint(Game&, float) {}

void CheckMission(Game& game, int kind) {
  World& world = game.world;
  const Mission* mission = world.CurrentMission();
  if (mission == nullptr) return;
  const Unit& player = world.Player;
  const bool won = (kind == 1 && player.kills >= mission->killTarget) ||
                   (kind == 2 && Distance(RoundHalfEven(player.x), RoundHalfEven(player.y),
                                          RoundHalfEven(mission->targetX), RoundHalfEven(mission->targetY)) <= 30) ||
                   kind == 3;
  if (won) MissionWon(game);
}

namespace {
void EmptyAfterResult(Game& game) {
  game.timers.Clear();
  game.world.PickupTexts.Clear();
  game.world.CombatTexts.Clear();
  game.world.WorldObjects.Clear();
  ClearParticles(game);
}
}  // namespace

void MissionWon(Game& game) {
  World& world = game.world;
  if (Mission* mission = world.CurrentMission()) mission->completed = 1;
  world.GameState = kStateAccomplished;
  if (world.Player.missionIndex + 1 >= 3) {
    world.Player.missionIndex += 1;
    world.GameState = kStateAllAccomplished;
  }
  EmptyAfterResult(game);
}

void MissionLost(Game& game) {
  game.world.GameState = kStateFailed;
  EmptyAfterResult(game);
}

void UpdatePickups(Game&, float) {}
void Regenerate(Game&, float) {}
void CheckLevelUp(Game&) {}
void HandleSkillTreeClicks(Game&) {}

void DrawMissionPanel(Game&) {}
void DrawStatusPanel(Game&) {}
void DrawSkillTree(Game&) {}
void DrawEndScreen(Game&, int) {}
void DrawMenuCursor(Game&) {}
void DrawTitleCaption(Game&) {}

}  // namespace kestrava::game
