// What sits on top of the world and is not GUI: the mission and status panels, the skill-tree
// page, the end screens, the menu cursor and the title caption.
#pragma once

#include "game/Game.h"

namespace kestrava::game {

void DrawMissionPanel(Game& game);
void DrawStatusPanel(Game& game);
void DrawSkillTree(Game& game);
// For states 11, 12 and 13.
void DrawEndScreen(Game& game, int state);
void DrawMenuCursor(Game& game);
void DrawTitleCaption(Game& game);
// Draws the bar graphic clipped to fraction (0..1) of its 170 x 27 image, scaled to width x height.
void DrawBar(Game& game, int graphic, float x, float y, float width, float height, float fraction);

}  // namespace kestrava::game
