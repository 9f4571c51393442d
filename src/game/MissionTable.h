// The three missions and the loading of their maps at start-up.
#pragma once

#include "game/Game.h"

namespace kestrava::game {

// Appends the missions, adds each to the mission list control and loads its map from
// current directory + "map/". A map that can't be read ends the program ("Can't open MAP: map/"
// + file, titled "KestravaAlpha 0.01"). Leaves the first mission current.
void PrepareMissions(Game& game);
// The first half of PrepareMissions, for what shows the menus without playing (the design
// preview): appends the missions and adds each to the mission list control, loading no map.
void ListMissions(Game& game);

}  // namespace kestrava::game
