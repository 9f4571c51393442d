// What sits on top of the world and is not GUI: the mission and status panels, the skill-tree
// page, the end screens, the menu cursor and the title caption.
#pragma once

#include "game/Game.h"

namespace kestrava::game {

// The mission's name, objective and progress at the top right.
void DrawMissionPanel(Game& game);
// Level, experience, life icons, the hit-point and energy bars and the weapon frame.
void DrawStatusPanel(Game& game);
// The page and the taken skills, while the skill tree is open.
void DrawSkillTree(Game& game);
// For states 11, 12 and 13. Leaves additive blending on after state 11.
void DrawEndScreen(Game& game, int state);
// The red cursor while a menu or the skill tree is open; leaves additive blending on for the GUI.
void DrawMenuCursor(Game& game);
void DrawTitleCaption(Game& game);
// Draws the bar graphic clipped to fraction (0..1) of its 170 x 27 image, scaled to width x height.
void DrawBar(Game& game, int graphic, float x, float y, float width, float height, float fraction);
// value / maximum within 0..1 (0 for a maximum of 0 or less), value taken by its integer part.
float BarFraction(float value, float maximum);

}  // namespace kestrava::game
