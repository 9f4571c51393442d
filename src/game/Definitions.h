// The definition tables that start-up fills: the enemy, weapon and alert templates, the blocking
// tile numbers and the player's inventory.
#pragma once

#include "game/Game.h"

namespace kestrava::game {

void DefineEnemyTypes(Game& game);
void DefineWeaponTypes(Game& game);
// The alert's startTime is the time this runs.
void DefineAlertTypes(Game& game);
void DefineBlockingTiles(Game& game);
// Fills the Inventory from WeaponTypes; its last entry stays current.
void GiveWeapons(Game& game);

}  // namespace kestrava::game
