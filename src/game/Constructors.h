// The small constructors that add records to the game's lists. Each new entry becomes the
// list's current entry.
#pragma once

#include <string>

#include "game/Game.h"

namespace kestrava::game {

// Appends an entry with the weapon's name and icon.
Weapon& AddInventoryWeapon(CurrentList<Weapon>& list, const Weapon& weapon);

// Copies the weapon into the unit's own (not deathSound and hitSound) and shows its name.
void EquipWeapon(Game& game, const Weapon& weapon, Unit& unit);

// Appends an enemy of the type on the tile, with its own fire timer.
Unit& SpawnEnemy(Game& game, const Unit& type, int column, int row);

// A size other than kNone is the object's own drawn size (a square of that side); the shared
// graphic keeps its size, so objects showing it never resize one another. graphic 1 means no
// graphic. p6 is stored and read by no rule.
GameObject& AddGameObject(Game& game, CurrentList<GameObject>& list, int code, int graphic, int x, int y, int p6,
                          int angle, int kind, int size, int startTime, int color, int alpha);

GameObject& AddAlert(Game& game, CurrentList<GameObject>& list, const GameObject& alertType, int x, int y);

// startTime in ms, stored rounded; fadeTime in seconds.
FloatingText& AddFloatingText(CurrentList<FloatingText>& list, int typeface, int x, int y, std::string text, int color,
                              int fadeCycles, int alpha, int keep, float fadeTime, float startTime, float scale);

}  // namespace kestrava::game
