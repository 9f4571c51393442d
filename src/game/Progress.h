// The player's progress: pickups, regeneration, experience and levels, the skill tree, and the
// fading of blood decals.
#pragma once

#include "game/Game.h"

namespace kestrava::game {

void UpdatePickups(Game& game, float dt);
// Takes the list's current entry when it has the code and lies within one tile of (column, row).
int CollectPickup(Game& game, CurrentList<GameObject>& list, int code, int column, int row);
void Regenerate(Game& game, float dt);
void CheckLevelUp(Game& game);
void OpenSkillTree(Game& game);
void HandleSkillTreeClicks(Game& game);
void ToggleSkill(Game& game, int skill);

}  // namespace kestrava::game
