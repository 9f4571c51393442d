// Tile maps in the Tiled TMX format: reading a mission's map, turning its object layer into
// units and objects, and resetting the world for a mission start.
//
// The TMX subset read: the attributes width, height, tilewidth and tileheight of "map"; the
// first layer's data (encoding must be "csv") is the ground layer, the second layer's data the
// object layer (read as CSV whatever its encoding). Fields read as XmlAttribute integers do.
// A layer whose text would put a cell in the wrong place is refused (see ReadLayerText): a field
// that is not a whole number, a row of the wrong length, too few or too many numbers. Tilesets,
// inside the map or named as an external .tsx, are not read and no file they name is opened: the
// numbers are used as stored.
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

// Object-layer codes that do something; every other number there does nothing.
inline constexpr int kObjectCodes[] = {kCodePlayerStart,    kCodeEnemySpawn,  kCodeHangar, kCodeMarker, 110, 21, 8, 84,
                                       kCodeHitPointPickup, kCodeEnergyPickup};

// Reads path + file into the current mission's Map. 1 on success; 0 when the file can't be read
// or parsed, the first layer is not CSV, the size is negative or too large, a layer's text has
// faults (ReadLayerText), or no mission is current.
int LoadMapFile(Game& game, const std::string& path, const std::string& file);

// Creates the units and objects of the current mission's object layer.
void PlaceMapObjects(Game& game, int columns, int rows, int placePlayer);

// Empties Enemies, the shots, Timers, PickupTexts, CombatTexts, WorldObjects and the particle
// lists. Pickups, Alerts and ScreenTexts stay.
void ClearWorld(Game& game);

// ClearWorld, the current mission's objects and the player's start values.
void ResetWorld(Game& game);

// A place in a layer's text: lines and columns from 1, the text's first character at 1, 1.
struct LayerTextPosition {
  int line = 1;
  int column = 1;
};

// One field of a layer's text as the map reads it: line breaks removed, split at ",".
struct LayerField {
  std::string text;
  LayerTextPosition position;  // of its first character (of the comma that ends it, when empty)
};

// Why a layer's text would shift cells, in words, and where.
struct LayerFault {
  LayerTextPosition position;
  std::string text;
};

struct LayerTextReading {
  std::vector<LayerField> fields;  // in order; a last empty field after a final comma is left out
  std::vector<LayerFault> faults;  // empty: field i is the cell of column i mod width, row i / width
};

// Reads a layer's text for a map of width x height. A fault is a field that is not a whole
// decimal number (blanks around it allowed), a field count other than width x height, and, in a
// text laid out in height lines as Tiled writes it, a line of other than width numbers or one
// that does not end in a comma before the next (its last number would run into the next line's
// first). A text without fields (empty, or blanks only) has no fault: every cell reads as 0.
LayerTextReading ReadLayerText(std::string_view text, int width, int height);

// The layer text split into tile numbers, width x height of them, [column][row] with one spare
// column and row; fields beyond the text read as 0.
std::vector<std::vector<int>> ReadLayer(Game& game, std::string_view text, int width, int height);

}  // namespace kestrava::game
