// What must hold of the world after every frame, whatever the player did: the state is one of the
// game's states, positions and values are numbers, and every list stays within its cap.
#pragma once

#include <cmath>
#include <sstream>
#include <string>

#include "game/GameStates.h"
#include "game/World.h"

namespace kestrava::testing {

// The first broken invariant of the world, or an empty text.
inline std::string BrokenInvariant(const game::World& world) {
  std::ostringstream problem;
  const auto finite = [](float value) { return std::isfinite(value); };
  switch (world.GameState) {
    case game::kStateTitleFade:
    case game::kStateTitle:
    case game::kStateMainMenu:
    case game::kStateBriefing:
    case game::kStatePlaying:
    case game::kStateFailed:
    case game::kStateAccomplished:
    case game::kStateAllAccomplished:
    case game::kStateQuit:
      break;
    default:
      problem << "game state " << world.GameState;
      return problem.str();
  }
  const game::Unit& player = world.Player;
  if (!finite(player.x) || !finite(player.y) || !finite(player.angle) || !finite(player.hp) || !finite(player.energy)) {
    return "the player's position, angle, hit points or energy are not numbers";
  }
  if (!finite(world.Camera.offsetX) || !finite(world.Camera.offsetY)) return "the camera is not a number";
  for (const game::Unit& alien : world.Enemies) {
    if (!finite(alien.x) || !finite(alien.y) || !finite(alien.hp) || alien.hp > 101) return "an alien's values";
  }
  for (const auto* shots : {&world.PlayerShots, &world.EnemyShots}) {
    for (const game::Shot& shot : *shots) {
      if (!finite(shot.x) || !finite(shot.y)) return "a shot's position";
    }
  }
  for (const game::Particle& particle : world.Particles) {
    if (!finite(particle.x) || !finite(particle.y) || !finite(particle.size)) return "a particle's values";
  }
  if (world.liveParticles != static_cast<int>(world.Particles.size()) || world.liveParticles > 5000) {
    problem << "live particles " << world.liveParticles << " for " << world.Particles.size() << " in the list";
    return problem.str();
  }
  if (!world.SpareParticles.empty()) return "the second particle list was filled";
  if (world.PlayerShots.size() > 200 || world.EnemyShots.size() > 5000) return "too many shots";
  if (world.ScreenTexts.size() > 100 || world.CombatTexts.size() > 2000 || world.PickupTexts.size() > 2000) {
    return "too many floating texts";
  }
  if (world.WorldObjects.size() > 5000) return "too many world objects";
  return {};
}

}  // namespace kestrava::testing
