// The menus: which controls exist, and what the game does when the GUI reports one of them.
#pragma once

#include "game/Game.h"

namespace kestrava::game {

// Loads the design file and creates the menu controls, then hides them all.
void CreateMenuControls(Game& game);
// Once per frame after drawing: one window event, the finished channels, the GUI's firings.
void HandleMenuEvents(Game& game);
// Acts on one fired control number (the menu table).
void ActOnControl(Game& game, int control);
void UnlockMissions(Game& game);

}  // namespace kestrava::game
