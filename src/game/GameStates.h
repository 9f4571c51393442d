// The per-frame update: input, the mouse hand-over, the game-state machine and, while a mission is
// played, the world update in its fixed order.
#pragma once

#include "game/Game.h"

namespace kestrava::game {

// Game states.
inline constexpr int kStateTitleFade = 3;
inline constexpr int kStateTitle = 4;
inline constexpr int kStateMainMenu = 7;
inline constexpr int kStateBriefing = 8;
inline constexpr int kStateFailed = 11;
inline constexpr int kStateAccomplished = 12;
inline constexpr int kStateAllAccomplished = 13;
inline constexpr int kStateQuit = 14;

// Called once per frame by the main loop with the previous frame's duration.
void UpdateGame(Game& game, float dt);
void HandleMouseInput(Game& game);
// A step of the played mission's update: the movement keys, the footsteps, the level-up test and
// the weapon switch.
void HandlePlayerKeys(Game& game);
void UpdateCamera(Game& game, float dt);

}  // namespace kestrava::game
