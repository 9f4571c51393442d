// The aliens' state machine: wander, watch, attack with side-steps while firing, flee to heal.
// Only aliens within 400 pixels of the player act; the others are frozen for the frame.
#pragma once

#include "game/Game.h"

namespace kestrava::game {

// Alien states.
inline constexpr int kAlienWander = 1;
inline constexpr int kAlienWatch = 2;
inline constexpr int kAlienAttack = 3;
inline constexpr int kAlienFlee = 4;

inline constexpr int kActiveRadius = 400;   // pixels from the player
inline constexpr int kNoticeDistance = 50;  // a watching alien attacks a player this close
inline constexpr int kCloseDistance = 100;  // an attacking alien stops closing in here
inline constexpr int kRallyRadius = 20;     // a fleeing alien calls healthy neighbours this close
inline constexpr int kFleeTime = 2000;      // ms, the least time an alien flees

// Updates every alien within 400 pixels of the player, in list order; each is the current entry of
// Enemies while it acts. 1 when it stopped because the mission ended during the pass, else 0.
int UpdateAliens(Game& game, float dt);

// One step along the alien's heading at 70 pixels per second. A step out of the map puts the alien
// back on its spawn cell first; a wall stops the step on that axis and turns the alien to a random
// heading. Counts one frame off the wander timer.
void MoveAlien(Game& game, Unit& alien, float dt);
// One hit point per second while wandering, watching or fleeing, up to 100.
void HealAlien(Unit& alien, float dt);
// A watching alien turns to attack when the player is within 50 pixels.
void WatchForPlayer(Game& game, Unit& alien);
// Whole degrees from the alien to the player.
int DirectionToPlayer(const Game& game, const Unit& alien);
// 1..359 degrees.
int RandomHeading(Game& game);
// Every other alien within radius pixels with at least 90 hit points turns to attack.
void RallyNeighbours(Game& game, const Unit& alien, int radius);
// 1 when another alien is at least distance pixels away, else 0.
int AnyAlienFartherThan(Game& game, const Unit& alien, int distance);
// True when the alien's timer has run out, or is gone: a timer list emptied at a mission's end must
// not keep the aliens from firing (or a fleeing alien from coming back) when the mission is retried.
bool AlienTimerDue(Game& game, const Unit& alien);
// Removes the alien's timer and starts a new one of the duration under a fresh id.
void RestartAlienTimer(Game& game, Unit& alien, int duration);

}  // namespace kestrava::game
