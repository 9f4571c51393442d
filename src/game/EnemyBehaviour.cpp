#include "game/EnemyBehaviour.h"

#include <cmath>
#include <numbers>

#include "game/Combat.h"
#include "game/GameStates.h"
#include "game/MathHelpers.h"

namespace kestrava::game {

namespace {

constexpr float kStepScale = 10;   // the velocity before it becomes pixels per second
constexpr float kWalkSpeed = 70;   // pixels per second
constexpr int kRallyHealth = 90;   // hit points a neighbour needs to answer a rally
constexpr int kFleeHealth = 30;    // an attacking alien with this many hit points or fewer flees
constexpr int kReturnHealth = 50;  // a fleeing alien returns with this many hit points or more
constexpr int kFullHealth = 100;
constexpr int kCrowdDistance = 50;  // an alien flees only when another one is this far away

// The distance tests of the pass run for every pair of aliens near a fleeing one: they compare
// squares (Spot) instead of taking roots.
Spot SpotOf(const Unit& unit) { return SpotAt(unit.x, unit.y); }

bool MissionEnded(int state) {
  return state == kStateFailed || state == kStateAccomplished || state == kStateAllAccomplished;
}

// A new heading and a leg of 70..100 frames once the previous leg is walked.
void WanderStep(Game& game, Unit& alien) {
  if (alien.wanderTimer != 0) return;
  alien.angle = static_cast<float>(RandomHeading(game));
  alien.wanderTimer = RandomRange(game.platform, 100, 70);
}

void Flee(Game& game, Unit& alien, float dt) {
  RallyNeighbours(game, alien, kRallyRadius);
  WanderStep(game, alien);
  if (AlienTimerDue(game, alien) && alien.hp >= kReturnHealth) {
    game.timers.RemoveTimer(alien.fireTimer);
    alien.aiState = alien.previousAiState;
    alien.previousAiState = kAlienFlee;
  }
  MoveAlien(game, alien, dt);
}

void Watch(Game& game, Unit& alien, float dt) {
  WanderStep(game, alien);
  WatchForPlayer(game, alien);
  MoveAlien(game, alien, dt);
}

// Close enough and the side-step walked: flee when badly hurt, else fire when the weapon is ready
// and pick the next side-step. The alien stands still this frame.
void HoldAndFire(Game& game, Unit& alien, int distance) {
  if (AnyAlienFartherThan(game, alien, kCrowdDistance) != 0 && alien.hp <= kFleeHealth) {
    alien.previousAiState = kAlienAttack;
    alien.aiState = kAlienFlee;
    RestartAlienTimer(game, alien, kFleeTime);
    return;
  }
  if (AlienTimerDue(game, alien)) {
    RestartAlienTimer(game, alien, RoundHalfEven(alien.weapon.fireInterval));
    alien.moveState = 3;
    game.world.Player.regenerating = 0;
    FireShot(game, game.world.EnemyShots, alien);
  }
  alien.wanderTimer = distance + RandomRange(game.platform, 100, 50);
  alien.angle += static_cast<float>(RandomInt(game.platform, 60) - 30);
}

void Attack(Game& game, Unit& alien, float dt) {
  const int distance = DistanceBetween(alien.x, alien.y, game.world.Player.x, game.world.Player.y);
  if (distance >= kCloseDistance) {
    alien.angle = static_cast<float>(DirectionToPlayer(game, alien));
    MoveAlien(game, alien, dt);
    alien.wanderTimer = 0;
  } else if (alien.wanderTimer > 0) {
    MoveAlien(game, alien, dt);
  } else {
    HoldAndFire(game, alien, distance);
  }
}

void Act(Game& game, Unit& alien, float dt) {
  switch (alien.aiState) {
    case kAlienWander:
      WanderStep(game, alien);
      MoveAlien(game, alien, dt);
      break;
    case kAlienFlee:
      Flee(game, alien, dt);
      break;
    case kAlienWatch:
      Watch(game, alien, dt);
      break;
    case kAlienAttack:
      Attack(game, alien, dt);
      break;
    default:
      break;
  }
}

}  // namespace

int UpdateAliens(Game& game, float dt) {
  World& world = game.world;
  bool anyAwake = false;
  for (Unit* alien = world.Enemies.First(); alien != nullptr; alien = world.Enemies.Next()) {
    if (AtLeastDistance(SpotOf(*alien), SpotOf(world.Player), kActiveRadius)) continue;
    anyAwake = true;
    UpdateAlienShots(game, dt);
    if (MissionEnded(world.GameState)) return 1;
    HealAlien(*alien, dt);
    Act(game, *alien, dt);
  }
  // The shots move inside the aliens' pass; with none awake they would hang in the air, so they
  // get one pass of their own.
  if (!anyAwake) {
    world.Enemies.Reset();
    UpdateAlienShots(game, dt);
    if (MissionEnded(world.GameState)) return 1;
  }
  return 0;
}

void MoveAlien(Game& game, Unit& alien, float dt) {
  alien.vx = CosDeg(alien.angle) * kStepScale;
  alien.vy = SinDeg(alien.angle) * kStepScale;
  if (!InMapBounds(static_cast<float>(DivRound(alien.x + alien.vx, kTileSize)),
                   static_cast<float>(DivRound(alien.y + alien.vy, kTileSize)))) {
    alien.x = alien.spawnColumn * kTileSize;
    alien.y = alien.spawnRow * kTileSize;
  }
  // Stopped on the blocked axis like the player, so that a chasing alien slides along a wall
  // instead of walking into it.
  if (BlockedHorizontally(game, alien.x, alien.y, alien.vx)) {
    alien.vx = 0;
    alien.angle = static_cast<float>(RandomHeading(game));
  }
  if (BlockedVertically(game, alien.x, alien.y, alien.vy)) {
    alien.vy = 0;
    alien.angle = static_cast<float>(RandomHeading(game));
  }
  alien.vx = alien.vx / kStepScale * kWalkSpeed;
  alien.vy = alien.vy / kStepScale * kWalkSpeed;
  alien.x += alien.vx * dt;
  alien.y += alien.vy * dt;
  alien.wanderTimer -= 1;
}

void HealAlien(Unit& alien, float dt) {
  const bool resting = alien.aiState == kAlienWander || alien.aiState == kAlienWatch || alien.aiState == kAlienFlee;
  if (resting && alien.hp < kFullHealth) alien.hp += dt;
}

void WatchForPlayer(Game& game, Unit& alien) {
  if (WithinDistance(SpotOf(alien), SpotOf(game.world.Player), kNoticeDistance)) {
    alien.previousAiState = alien.aiState;
    alien.aiState = kAlienAttack;
  }
}

int DirectionToPlayer(const Game& game, const Unit& alien) {
  const Unit& player = game.world.Player;
  const double radians = std::atan2(double(player.y) - alien.y, double(player.x) - alien.x);
  return RoundHalfEven(radians * 180.0 / std::numbers::pi);
}

int RandomHeading(Game& game) {
  int heading = 0;
  while (heading == 0) heading = RandomInt(game.platform, 359);
  return heading;
}

void RallyNeighbours(Game& game, const Unit& alien, int radius) {
  const Spot caller = SpotOf(alien);
  for (Unit& other : game.world.Enemies) {
    if (&other != &alien && other.hp >= kRallyHealth && WithinDistance(SpotOf(other), caller, radius)) {
      other.aiState = kAlienAttack;
    }
  }
}

int AnyAlienFartherThan(Game& game, const Unit& alien, int distance) {
  const Spot self = SpotOf(alien);
  for (const Unit& other : game.world.Enemies) {
    if (&other != &alien && AtLeastDistance(SpotOf(other), self, distance)) return 1;
  }
  return 0;
}

bool AlienTimerDue(Game& game, const Unit& alien) {
  return !game.timers.TimerExists(alien.fireTimer) || game.timers.TimerExpired(alien.fireTimer, game.Now());
}

void RestartAlienTimer(Game& game, Unit& alien, int duration) {
  game.timers.RemoveTimer(alien.fireTimer);
  alien.fireTimer = game.timers.AddTimer(game.Now(), duration, -1);
}

}  // namespace kestrava::game
