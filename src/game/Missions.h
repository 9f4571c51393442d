// Starting and restarting a mission, the alert beacons, the pulsing screen tint, the objective
// test and the two results. The mission table itself is MissionTable.h.
#pragma once

#include "game/Game.h"

namespace kestrava::game {

void StartMission(Game& game);
void PlaceAlerts(Game& game);
void UpdateAlerts(Game& game, float dt);
void UpdateScreenTint(Game& game, float dt);
void CheckMission(Game& game, int kind);
void MissionWon(Game& game);
void MissionLost(Game& game);

}  // namespace kestrava::game
