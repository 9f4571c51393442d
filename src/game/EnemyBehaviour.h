// The aliens' state machine: wander, watch, attack with side-steps while firing, flee to heal.
#pragma once

#include "game/Game.h"

namespace kestrava::game {

// Alien states.
inline constexpr int kAlienWander = 1;
inline constexpr int kAlienWatch = 2;
inline constexpr int kAlienAttack = 3;
inline constexpr int kAlienFlee = 4;

// Updates every alien within 400 pixels of the player. 1 when it stopped because the mission
// ended during the pass, else 0.
int UpdateAliens(Game& game, float dt);

}  // namespace kestrava::game
