// A game ready for the rules: the world of WorldFixture, its mission named with its objective and
// music, and the GUI's show and hide calls recorded.
#pragma once

#include <utility>
#include <vector>

#include "game/MissionTable.h"
#include "game/WorldFixture.h"

namespace kestrava::game::testing {

class RulesFixture : public WorldFixture {
 protected:
  RulesFixture() {
    Mission& mission = *world.CurrentMission();
    mission.name = "Mission 1";
    mission.objective = "Kill all Enemies";
    mission.map.music = 3;
    game.setControlHidden = [this](int control, int hidden) { controlCalls.emplace_back(control, hidden); };
  }

  // An "ENEMY1" at a pixel position, with its fire timer.
  Unit& AddAlien(float x, float y, int aiState = 2) {
    Unit& alien = AddAlienOnTile(x, y, 10, 10);
    alien.aiState = aiState;
    return alien;
  }

  std::vector<std::pair<int, int>> controlCalls;  // (control, hidden)
};

}  // namespace kestrava::game::testing
