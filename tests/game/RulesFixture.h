// A game ready for the rules: the definition tables, one current mission on an empty 80 x 80 map,
// the player standing on it, and the GUI's show and hide calls recorded.
#pragma once

#include <utility>
#include <vector>

#include "game/Constructors.h"
#include "game/Definitions.h"
#include "game/GameFixture.h"
#include "game/MapLoader.h"
#include "game/MissionTable.h"

namespace kestrava::game::testing {

class RulesFixture : public GameFixture {
 protected:
  RulesFixture() {
    DefineBlockingTiles(game);
    DefineEnemyTypes(game);
    DefineWeaponTypes(game);
    DefineAlertTypes(game);
    GiveWeapons(game);
    Mission& mission = world.Missions.Add();
    mission.name = "Mission 1";
    mission.objective = "Kill all Enemies";
    mission.kind = 1;
    mission.killTarget = 10;
    mission.map.music = 3;
    mission.map.width = mission.map.height = kMapSize;
    mission.map.objectLayer.assign(kMapSize + 1, std::vector<int>(kMapSize + 1, 0));
    mission.map.groundLayer = mission.map.objectLayer;
    game.setControlHidden = [this](int control, int hidden) { controlCalls.emplace_back(control, hidden); };
    Unit& player = world.Player;
    player.x = player.y = 1280;
    player.lives = 1;
    player.hp = player.maxHp = 100;
    player.energy = player.maxEnergy = 50;
    player.level = 1;
    player.size = 30;
    world.GameState = 9;
  }

  Map& CurrentMap() { return world.CurrentMission()->map; }
  void SetCode(int column, int row, int code) { CurrentMap().objectLayer[column][row] = code; }

  // An "ENEMY1" at a pixel position, with its fire timer.
  Unit& AddAlien(float x, float y, int aiState = 2) {
    Unit& alien = SpawnEnemy(game, world.EnemyTypes["ENEMY1"], 10, 10);
    alien.x = x;
    alien.y = y;
    alien.aiState = aiState;
    return alien;
  }

  std::vector<std::pair<int, int>> controlCalls;  // (control, hidden)
};

}  // namespace kestrava::game::testing
