#include "game/Combat.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "game/Constructors.h"
#include "game/GameStates.h"
#include "game/MathHelpers.h"
#include "game/Missions.h"
#include "game/Particles.h"

namespace kestrava::game {

namespace {

constexpr int kFlying = 3;     // Shot::state
constexpr int kBodyHalf = 15;  // pixels from a walker's centre to the edge its wall probes test
constexpr float kDegreesPerRadian = static_cast<float>(180.0 / std::numbers::pi);

int Sign(float value) { return value > 0 ? 1 : value < 0 ? -1 : 0; }

// The integer part of pixel / 32, the cell the pixel lies in; -1 (no cell) for a value that is not
// a number or lies far beyond any map.
int CellIndex(float pixel) {
  const float cell = pixel / kTileSize;
  if (!(cell > -1e6f && cell < 1e6f)) return -1;
  return static_cast<int>(cell);
}

// The current mission's object layer at the cell; 0 outside it or without a mission.
int ObjectCode(Game& game, int column, int row) {
  const Mission* mission = game.world.CurrentMission();
  return mission == nullptr ? 0 : LayerAt(mission->map.objectLayer, column, row);
}

// One of the two cells holds a blocking tile that is also a wall code.
bool EitherCellBlocks(Game& game, int column1, int row1, int column2, int row2) {
  for (int code : game.world.BlockingTiles) {
    if (IsWallCode(code) && (ObjectCode(game, column1, row1) == code || ObjectCode(game, column2, row2) == code)) {
      return true;
    }
  }
  return false;
}

int ScreenX(Game& game, float worldX) { return RoundHalfEven(worldX + game.world.Camera.offsetX); }
int ScreenY(Game& game, float worldY) { return RoundHalfEven(worldY + game.world.Camera.offsetY); }

// A rising combat or pickup text: typeface 40, one fade of one second, starting now.
void AddRisingText(Game& game, CurrentList<FloatingText>& list, int x, int y, std::string text, int color,
                   int alpha = 0, float scale = 1.0f) {
  AddFloatingText(list, kTextTypeface, x, y, std::move(text), color, 1, alpha, 0, 1.0f, static_cast<float>(game.Now()),
                  scale);
}

void SetShotVelocity(Shot& shot) {
  shot.vx = CosDeg(static_cast<float>(shot.angle)) * shot.speed;
  shot.vy = SinDeg(static_cast<float>(shot.angle)) * shot.speed;
}

// A shot speed of 20 flies 200 pixels per second.
void AdvanceShot(Shot& shot, float dt) {
  shot.vx = shot.vx / 10 * 100;
  shot.vy = shot.vy / 10 * 100;
  shot.x += shot.vx * dt;
  shot.y += shot.vy * dt;
}

// A shot hidden by a wall (alpha below 1) hits nothing more.
bool ShotCanHit(const Shot& shot) { return shot.alpha > 0; }

bool PlayerShotMeetsWall(Game& game, const Shot& shot) {
  const int ahead =
      ObjectCode(game, CellIndex(shot.x + shot.vx + static_cast<float>(Sign(shot.vx))), CellIndex(shot.y));
  const int below =
      ObjectCode(game, CellIndex(shot.x), CellIndex(shot.y + shot.vy + static_cast<float>(Sign(shot.vy))));
  return IsWallCode(ahead) || IsWallCode(below);
}

bool AlienShotMeetsWall(Game& game, const Shot& shot) {
  const float halfWidth = shot.width / 2, halfHeight = shot.height / 2;
  const int column = CellIndex(shot.x + shot.vx + static_cast<float>(Sign(shot.vx)) * halfWidth);
  const int row = CellIndex(shot.y + shot.vy + static_cast<float>(Sign(shot.vy)) * halfHeight);
  const int codes[4] = {
      ObjectCode(game, column, CellIndex(shot.y - halfHeight)),
      ObjectCode(game, column, CellIndex(shot.y + halfHeight)),
      ObjectCode(game, CellIndex(shot.x - halfWidth), row),
      ObjectCode(game, CellIndex(shot.x + halfWidth), row),
  };
  return std::any_of(std::begin(codes), std::end(codes), IsWallCode);
}

// Records that the shot is inside the alien's radius; false when it was inside already. When
// the record is full the oldest entry makes room.
bool EnterAlien(Shot& shot, int serial) {
  const auto end = shot.insideAliens.begin() + shot.insideCount;
  if (std::find(shot.insideAliens.begin(), end, serial) != end) return false;
  if (shot.insideCount == static_cast<int>(shot.insideAliens.size())) {
    std::move(shot.insideAliens.begin() + 1, shot.insideAliens.end(), shot.insideAliens.begin());
    --shot.insideCount;
  }
  shot.insideAliens[static_cast<std::size_t>(shot.insideCount++)] = serial;
  return true;
}

void LeaveAlien(Shot& shot, int serial) {
  if (shot.insideCount == 0) return;  // the usual case: asked for every alien the shot is not in
  const auto end = shot.insideAliens.begin() + shot.insideCount;
  const auto found = std::find(shot.insideAliens.begin(), end, serial);
  if (found == end) return;
  std::move(found + 1, end, found);
  --shot.insideCount;
}

// Deletes the entry, which the caller's walk normally stands on; the walk then goes on with the
// entry after it.
void DeleteEnemy(World& world, const Unit& alien) {
  CurrentList<Unit>& enemies = world.Enemies;
  if (enemies.Current() != &alien) {
    const Unit* at = enemies.First();
    while (at != nullptr && at != &alien) at = enemies.Next();
  }
  if (enemies.Current() == &alien) enemies.DeleteCurrent();
}

void KillAlien(Game& game, Shot& shot, Unit& alien) {
  World& world = game.world;
  SpillBlood(game, alien, true, 200, alien.x, alien.y);
  game.sounds.PlaySound(alien.weapon.deathSound);
  AddRisingText(game, world.CombatTexts, ScreenX(game, alien.x), ScreenY(game, alien.y), "Killed!", kRed, 0, 2.0f);
  world.Player.kills += 1;
  world.Player.experience += alien.experience;
  LeaveAlien(shot, alien.serial);
  game.timers.RemoveTimer(alien.fireTimer);
  DeleteEnemy(world, alien);
}

void TakeAlienReaches(World& world) {
  world.AlienReaches.clear();
  for (const Unit& alien : world.Enemies) {
    const Spot spot = SpotAt(alien.x, alien.y);
    world.AlienReaches.push_back({spot.x, spot.y, RoundHalfEven(alien.size)});
  }
  world.alienReachesTaken = true;
}

// Whether the shot, inside no alien yet, is out of every alien's reach: the usual case, in which
// the walk of HitTestAliens would only leave the list at its last entry.
bool MissesEveryAlien(World& world, const Shot& shot, Spot at) {
  if (shot.insideCount != 0) return false;
  if (!world.alienReachesTaken) TakeAlienReaches(world);
  return std::none_of(world.AlienReaches.begin(), world.AlienReaches.end(), [&](const World::AlienReach& alien) {
    return WithinDistance(at, Spot{alien.x, alien.y}, alien.radius);
  });
}

// The aliens whose radius the shot has just entered take a hit; the walk survives a kill.
void HitTestAliens(Game& game, Shot& shot) {
  World& world = game.world;
  if (world.Enemies.empty() || !ShotCanHit(shot)) return;
  const Spot at = SpotAt(shot.x, shot.y);  // a hit does not move the shot
  if (MissesEveryAlien(world, shot, at)) {
    world.Enemies.Last();
    return;
  }
  for (Unit* alien = world.Enemies.First(); alien != nullptr; alien = world.Enemies.Next()) {
    if (!WithinDistance(at, SpotAt(alien->x, alien->y), RoundHalfEven(alien->size))) {
      LeaveAlien(shot, alien->serial);
      continue;
    }
    if (!EnterAlien(shot, alien->serial)) continue;
    alien->previousAiState = alien->aiState;
    alien->aiState = 3;
    world.Player.moveState = 2;
    world.alienReachesTaken = false;
    HitAlien(game, shot, *alien, 50, 30, 30, 40);
  }
}

}  // namespace

bool BlockedHorizontally(Game& game, float x, float y, float vx) {
  const int column = CellIndex(x + vx + static_cast<float>(Sign(vx) * kBodyHalf));
  return EitherCellBlocks(game, column, CellIndex(y - kBodyHalf), column, CellIndex(y + kBodyHalf));
}

bool BlockedVertically(Game& game, float x, float y, float vy) {
  const int row = CellIndex(y + vy + static_cast<float>(Sign(vy) * kBodyHalf));
  return EitherCellBlocks(game, CellIndex(x - kBodyHalf), row, CellIndex(x + kBodyHalf), row);
}

void FireShot(Game& game, CurrentList<Shot>& list, Unit& unit) {
  const Weapon& weapon = unit.weapon;
  Shot& shot = list.Add();
  shot.graphic = weapon.shotGraphic;
  shot.width = static_cast<float>(gfx::GraphicWidth(game.graphics, shot.graphic));
  shot.height = static_cast<float>(gfx::GraphicHeight(game.graphics, shot.graphic));
  shot.x = unit.x;
  shot.y = unit.y;
  shot.speed = weapon.shotSpeed;
  shot.angle = RoundHalfEven(unit.angle);
  shot.created = static_cast<int>(game.Now());
  shot.alpha = weapon.shotAlpha;
  shot.color = weapon.shotColor;
  shot.state = kFlying;
  shot.hitDone = 0;
  shot.reach = RandomRange(game.platform, weapon.reachMin, weapon.reachMax);
  shot.roll = RandomInt(game.platform, 100);
  game.sounds.PlaySound(weapon.fireSound);
}

void UpdatePlayerShots(Game& game, float dt) {
  World& world = game.world;
  Unit& player = world.Player;
  CurrentList<Shot>& shots = world.PlayerShots;
  world.alienReachesTaken = false;  // the aliens have moved since the last frame
  for (Shot* shot = shots.First(); shot != nullptr; shot = shots.Next()) {
    SetShotVelocity(*shot);
    if (shot->state != kFlying) continue;
    if (world.GameState != kStateFailed) {
      const int toPlayer = DistanceBetween(shot->x, shot->y, player.x, player.y);
      player.moveState = toPlayer < 50 ? 3 : 2;  // the firing frames show while a fresh shot is near
      if (toPlayer >= shot->reach + 32) {
        shot->alpha -= 20;
        if (shot->alpha < 1) {
          shots.DeleteCurrent();
          continue;
        }
      }
      HitTestAliens(game, *shot);
    }
    if (PlayerShotMeetsWall(game, *shot)) shot->alpha = -10;
    AdvanceShot(*shot, dt);
  }
}

void UpdateAlienShots(Game& game, float dt) {
  World& world = game.world;
  Unit& player = world.Player;
  Unit* alien = world.Enemies.Current();
  CurrentList<Shot>& shots = world.EnemyShots;
  for (Shot* shot = shots.First(); shot != nullptr; shot = shots.Next()) {
    if (shot->state != kFlying) continue;
    SetShotVelocity(*shot);
    // Fades once per pass, that is once for every alien updated in the frame; the pass without an
    // alien (none awake) fades it as one away from it would.
    if (alien == nullptr || DistanceBetween(shot->x, shot->y, alien->x, alien->y) >= 50) {
      if (shot->alpha >= 0) shot->alpha -= 10;
      if (alien != nullptr) alien->moveState = 2;
      if (shot->alpha <= 0) {
        shots.DeleteCurrent();
        continue;
      }
    } else {
      alien->moveState = 3;
    }
    if (AlienShotMeetsWall(game, *shot)) shot->alpha = -10;
    AdvanceShot(*shot, dt);
    const bool reaches = DistanceBetween(shot->x, shot->y, player.x, player.y) <= RoundHalfEven(player.size);
    if (!reaches || shot->hitDone != 0 || !ShotCanHit(*shot)) continue;
    shot->hitDone = 1;
    if (alien != nullptr) alien->moveState = 2;
    HitPlayer(game, *shot, 40, 10, 5, 10);
    player.regenerating = 0;
    shots.DeleteCurrent();
    if (world.GameState == kStateFailed) {
      MissionLost(game);
      return;
    }
  }
}

void HitAlien(Game& game, Shot& shot, Unit& alien, int avoidAbove, int critAtMost, int normalDamage, int critDamage) {
  World& world = game.world;
  const int roll = shot.roll;
  if (roll > avoidAbove) {
    AddRisingText(game, world.CombatTexts, ScreenX(game, alien.x), ScreenY(game, alien.y), "Avoid", kWhite, 100);
  } else if (roll > critAtMost) {
    alien.hp -= static_cast<float>(normalDamage);
    AddRisingText(game, world.CombatTexts, ScreenX(game, shot.x), ScreenY(game, shot.y),
                  "- " + std::to_string(normalDamage), kRed);
    SpillBlood(game, alien, true, 200, alien.x, alien.y);
    game.sounds.PlaySound(alien.weapon.hitSound);
  } else {
    alien.hp -= static_cast<float>(critDamage);
    AddRisingText(game, world.CombatTexts, ScreenX(game, alien.x), ScreenY(game, alien.y),
                  "Critical - " + std::to_string(critDamage), kRed);
    SpillBlood(game, alien, true, 255, alien.x, alien.y);
    game.sounds.PlaySound(alien.weapon.hitSound);
  }
  if (alien.hp > 0) return;
  alien.lives -= 1;
  alien.hp = 100;
  if (alien.lives <= 0) KillAlien(game, shot, alien);
}

void HitPlayer(Game& game, Shot& shot, int avoidAbove, int critAtMost, int normalDamage, int critDamage) {
  World& world = game.world;
  Unit& player = world.Player;
  const int x = ScreenX(game, player.x), y = ScreenY(game, player.y);
  const int roll = shot.roll;
  if (roll > avoidAbove) {
    AddRisingText(game, world.PickupTexts, x, y, "Avoid!", kWhite, 100);
  } else if (roll > critAtMost) {
    player.hp -= static_cast<float>(normalDamage);
    player.flashMode = 1;
    AddRisingText(game, world.PickupTexts, x, y, "- " + std::to_string(normalDamage), kRed);
    SpillBlood(game, player, false, 255, player.x, player.y);
    game.sounds.PlaySound(18);
  } else {
    player.hp -= static_cast<float>(critDamage);
    player.flashMode = 2;
    AddRisingText(game, world.PickupTexts, x, y, "Critical - " + std::to_string(critDamage), kRed);
    SpillBlood(game, player, false, 255, player.x, player.y);
    game.sounds.PlaySound(17);
  }
  if (player.hp > 0) return;
  player.lives -= 1;
  player.hp = 100;
  // At or below zero: a retry keeps the lives as they were, so the count can already be 0.
  if (player.lives > 0) return;
  player.flashMode = 2;
  SpillBlood(game, player, false, 255, shot.x, shot.y);
  game.sounds.PlaySound(13 + RandomInt(game.platform, 3));
  AddRisingText(game, world.PickupTexts, ScreenX(game, shot.x), ScreenY(game, shot.y) + 20, "Killed!", kRed, 0, 3.0f);
  world.GameState = kStateFailed;
}

void SpillBlood(Game& game, const Unit& unit, bool alien, int decalAlpha, float decalX, float decalY) {
  World& world = game.world;
  if (world.GraphicsLevel != 2) return;
  BloodBurst(game, unit.x, unit.y, alien ? kGreen : kRed, 50);
  const int graphic = RandomBloodGraphic(game.platform);
  const int size = RandomRange(game.platform, alien ? 5 : 9, 0) + 5;
  AddGameObject(game, world.WorldObjects, 0, graphic, RoundHalfEven(decalX), RoundHalfEven(decalY), 0, 0, 6, size,
                static_cast<int>(game.Now()), alien ? kGreen : kNone, decalAlpha);
}

void AimPlayer(Game& game) {
  World& world = game.world;
  Unit& player = world.Player;
  const float screenX = player.x + world.Camera.offsetX, screenY = player.y + world.Camera.offsetY;
  const float half = player.size / 2;
  const int mouseX = world.PointerX, mouseY = world.PointerY;
  if (DistanceBetween(screenX, screenY, static_cast<float>(mouseX), static_cast<float>(mouseY)) >= 20) {
    const double dy = mouseY - (screenY - half), dx = mouseX - (screenX - half);
    player.angle = static_cast<float>(std::atan2(dy, dx)) * kDegreesPerRadian;
  }
  int aim = DistanceBetween(screenX + half, screenY + half, static_cast<float>(mouseX), static_cast<float>(mouseY));
  if (aim <= 200) {
    aim = 180;
  } else if (aim >= 250) {
    aim = 250;
  }
  player.aimDistance = aim;
}

void UpdateCrosshair(Game& game) {
  World& world = game.world;
  Unit& player = world.Player;
  player.crosshairSize = player.aimDistance / 4 - 32;
  player.crosshairX = static_cast<float>(world.PointerX);
  player.crosshairY = static_cast<float>(world.PointerY);
  player.crosshairColor = kWhite;
  if (player.aimDistance > 200) return;
  const int half = player.aimDistance / 8 - 16;
  const int centreX = world.PointerX + half, centreY = world.PointerY + half;
  for (const Unit& alien : world.Enemies) {
    if (Distance(ScreenX(game, alien.x), ScreenY(game, alien.y), centreX, centreY) <= 20) {
      player.crosshairColor = kRed;
      return;
    }
  }
}

void MovePlayer(Game& game, float dt) {
  Unit& player = game.world.Player;
  const float heading = player.angle + static_cast<float>(player.strafe);
  player.vx = CosDeg(heading) * player.speed;
  player.vy = SinDeg(heading) * player.speed;
  if (!InMapBounds(static_cast<float>(DivRound(player.x + player.vx, kTileSize)),
                   static_cast<float>(DivRound(player.y + player.vy, kTileSize)))) {
    player.x = player.spawnColumn * kTileSize;
    player.y = player.spawnRow * kTileSize;
    return;
  }
  if (BlockedHorizontally(game, player.x, player.y, player.vx)) player.vx = 0;
  if (BlockedVertically(game, player.x, player.y, player.vy)) player.vy = 0;
  player.vx = player.vx / 10 * 70;  // speed 10 walks 70 pixels per second
  player.vy = player.vy / 10 * 70;
  player.x += player.vx * dt;
  player.y += player.vy * dt;
}

}  // namespace kestrava::game
