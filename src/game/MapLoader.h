// Tile maps in the Tiled TMX format: reading a mission's map, turning its object layer into
// units and objects, and resetting the world for a mission start.
//
// The TMX subset read: the attributes width, height, tilewidth and tileheight of "map"; the
// first layer's data (encoding must be "csv") is the ground layer, the second layer's data the
// object layer (read as CSV whatever its encoding). Fields read as XmlAttribute integers do,
// so a field that is not a number reads as 0. Tilesets, inside the map or named as an external
// .tsx, are not read and no file they name is opened: the numbers are used as stored.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/Game.h"

namespace kestrava::game {

// Object-layer codes.
inline constexpr int kCodePlayerStart = 86;
inline constexpr int kCodeEnemySpawn = 66;
inline constexpr int kCodeHangar = 90;
inline constexpr int kCodeMarker = 1;
inline constexpr int kCodeHitPointPickup = 77;
inline constexpr int kCodeEnergyPickup = 76;

inline constexpr int kMapSize = 80;  // tiles per side that the rules scan
// Larger maps are rejected rather than allocated.
inline constexpr int kMaxMapSide = 1024;

// Reads path + file into the current mission's Map. 1 on success; 0 when the file can't be read
// or parsed, the first layer is not CSV, the size is negative or too large, or no mission is
// current.
int LoadMapFile(Game& game, const std::string& path, const std::string& file);

// Creates the units and objects of the current mission's object layer.
void PlaceMapObjects(Game& game, int columns, int rows, int placePlayer);

// Empties Enemies, the shots, Timers, PickupTexts, CombatTexts, WorldObjects and the particle
// lists. Pickups, Alerts and ScreenTexts stay.
void ClearWorld(Game& game);

// ClearWorld, the current mission's objects and the player's start values.
void ResetWorld(Game& game);

// The layer text split into tile numbers, width x height of them, [column][row] with one spare
// column and row; fields beyond the text read as 0.
std::vector<std::vector<int>> ReadLayer(Game& game, std::string_view text, int width, int height);

}  // namespace kestrava::game
