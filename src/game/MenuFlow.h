// The menus: which controls exist, and what the game does when the GUI reports one of them.
#pragma once

#include "game/Game.h"

namespace kestrava::game {

// The control that shows the loading screen's status text, and the mission list.
inline constexpr int kLoadingTextControl = 6;
inline constexpr int kMissionListControl = 24;

// Loads the design file and creates the menu controls, then hides them all. A design without one
// of the control types the menus need ends the program through the GUI's FatalError.
void CreateMenuControls(Game& game);
// Once per frame after drawing: one window event, the finished channels, the GUI's firings.
// Returns the number of the window event it read (16: the window's close request).
int HandleMenuEvents(Game& game);
// Acts on one fired control number (the menu table).
void ActOnControl(Game& game, int control);
void UnlockMissions(Game& game);

}  // namespace kestrava::game
