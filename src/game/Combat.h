// The combat core: the player's movement and aim, the crosshair, firing, both sides' shots with
// their wall tests, the hit rolls, damage and kills.
#pragma once

#include "game/Game.h"

namespace kestrava::game {

// Moving units and both sides' shots stop at these object-layer codes.
inline bool IsWallCode(int code) { return code == 1 || code == 8 || code == 21; }

// Appends a shot from the unit's weapon to the list and plays the weapon's fire sound.
void FireShot(Game& game, CurrentList<Shot>& list, Unit& unit);

// Moves, fades and wall-tests the player's shots and tests them against the aliens.
void UpdatePlayerShots(Game& game, float dt);

// Moves the alien shots once, on behalf of the alien that is the current entry of Enemies, and
// tests them against the player. Called by the enemy behaviour once per alien it updates.
void UpdateAlienShots(Game& game, float dt);

// The hit rolls; the shot's roll decides avoided, normal or critical. A killed alien leaves
// Enemies (with its fire timer); a walk over Enemies that stands on it goes on with the next one.
// The player's last life sets the game state to 11.
void HitAlien(Game& game, Shot& shot, Unit& alien, int avoidAbove, int critAtMost, int normalDamage, int critDamage);
void HitPlayer(Game& game, Shot& shot, int avoidAbove, int critAtMost, int normalDamage, int critDamage);

// Blood at a unit: a burst of particles and a decal on WorldObjects (graphics level 2 only).
void SpillBlood(Game& game, const Unit& unit, bool alien, int decalAlpha, float decalX, float decalY);

void AimPlayer(Game& game);
void UpdateCrosshair(Game& game);
void MovePlayer(Game& game, float dt);

// The wall probes that the player's and the aliens' movement share: true when the step (vx, vy)
// from (x, y) runs into a blocking cell, horizontally or vertically, with a body half-size of 15.
bool BlockedHorizontally(Game& game, float x, float y, float vx);
bool BlockedVertically(Game& game, float x, float y, float vy);

}  // namespace kestrava::game
