// Stand-ins for the combat and particle procedures that the rules call, until the real ones land
// beside them. Each does the least its callers rely on; this file goes when they arrive.
#include "game/Combat.h"
#include "game/MathHelpers.h"
#include "game/Particles.h"

namespace kestrava::game {

namespace {

constexpr int kTileSize = 32;
constexpr float kBodyHalfSize = 15;

float Sign(float value) { return value > 0 ? 1.0f : value < 0 ? -1.0f : 0.0f; }

// A wall code of the object layer that stops movement: one of 21, 8 and 1, and listed as blocking.
bool IsWallCell(Game& game, float x, float y) {
  const Mission* mission = game.world.CurrentMission();
  if (mission == nullptr) return false;
  const int value = LayerAt(mission->map.objectLayer, static_cast<int>(x / kTileSize), static_cast<int>(y / kTileSize));
  if (value != 21 && value != 8 && value != 1) return false;
  for (int tile : game.world.BlockingTiles) {
    if (tile == value) return true;
  }
  return false;
}

}  // namespace

void FireShot(Game& game, CurrentList<Shot>& list, Unit& unit) {
  Shot& shot = list.Add();
  shot.graphic = unit.weapon.shotGraphic;
  shot.width = static_cast<float>(gfx::GraphicWidth(game.graphics, shot.graphic));
  shot.height = static_cast<float>(gfx::GraphicHeight(game.graphics, shot.graphic));
  shot.x = unit.x;
  shot.y = unit.y;
  shot.speed = unit.weapon.shotSpeed;
  shot.angle = RoundHalfEven(unit.angle);
  shot.created = static_cast<int>(game.Now());
  shot.alpha = unit.weapon.shotAlpha;
  shot.color = unit.weapon.shotColor;
  shot.state = 3;
  shot.reach = RandomRange(game.platform, unit.weapon.reachMin, unit.weapon.reachMax);
  shot.roll = RandomInt(game.platform, 100);
  game.sounds.PlaySound(unit.weapon.fireSound);
}

void UpdateAlienShots(Game&, float) {}

bool BlockedHorizontally(Game& game, float x, float y, float vx) {
  const float probeX = x + vx + Sign(vx) * kBodyHalfSize;
  return IsWallCell(game, probeX, y - kBodyHalfSize) || IsWallCell(game, probeX, y + kBodyHalfSize);
}

bool BlockedVertically(Game& game, float x, float y, float vy) {
  const float probeY = y + vy + Sign(vy) * kBodyHalfSize;
  return IsWallCell(game, x - kBodyHalfSize, probeY) || IsWallCell(game, x + kBodyHalfSize, probeY);
}

void ClearParticles(Game& game) {
  game.world.Particles.Clear();
  game.world.SpareParticles.Clear();
  game.world.liveParticles = 0;
}

}  // namespace kestrava::game
