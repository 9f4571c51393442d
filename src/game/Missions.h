// Starting and restarting a mission, the alert beacons, the pulsing screen tint, the objective
// test and the two results. The mission table itself is MissionTable.h.
#pragma once

#include "game/Game.h"

namespace kestrava::game {

// Objective kinds.
inline constexpr int kKillObjective = 1;
inline constexpr int kReachObjective = 2;
inline constexpr int kDefendObjective = 3;

inline constexpr int kMissionCount = 3;
inline constexpr int kTargetRadius = 30;  // pixels from the hangar that reach it
// The music of the menus, stopped by a mission's start.
inline constexpr int kMenuMusic = 4;

// Starts or restarts the current mission: camera on the player, state 9, the tint and its first
// timer, the in-game buttons, the mission music (unless it is playing already), the first weapon
// and the beacons.
void StartMission(Game& game);
// One beacon at (1100, 400) for every cell named "ALERT", while alerts are enabled and the
// graphics level is above 0.
void PlaceAlerts(Game& game);
// Turns the beacons; one whose time is over fades by one step per frame, and when it has faded
// out it is removed and the mission starts again.
void UpdateAlerts(Game& game, float dt);
// Two seconds of red flicker, five of rest, starting one second after the mission start.
void UpdateScreenTint(Game& game, float dt);
// Tests the objective of the kind and wins the mission when it holds; nothing once the mission has
// ended in this frame (a loss stands).
void CheckMission(Game& game, int kind);
void MissionWon(Game& game);
void MissionLost(Game& game);

}  // namespace kestrava::game
