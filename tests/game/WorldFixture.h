// A world ready for the rules: the definition tables and the starting weapons, one current kill
// mission (ten kills) on an empty 80 x 80 map, and the player standing in its middle, in play.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "game/Constructors.h"
#include "game/Definitions.h"
#include "game/GameFixture.h"
#include "game/GameStates.h"
#include "game/MapLoader.h"
#include "game/Missions.h"

namespace kestrava::game::testing {

class WorldFixture : public GameFixture {
 protected:
  WorldFixture() {
    DefineBlockingTiles(game);
    DefineEnemyTypes(game);
    DefineWeaponTypes(game);
    DefineAlertTypes(game);
    GiveWeapons(game);
    Mission& mission = world.Missions.Add();
    mission.kind = kKillObjective;
    mission.killTarget = 10;
    mission.map.width = mission.map.height = kMapSize;
    mission.map.objectLayer.assign(kMapSize + 1, std::vector<int>(kMapSize + 1, 0));
    mission.map.groundLayer = mission.map.objectLayer;
    Unit& player = world.Player;
    player.x = player.y = 1280;
    player.lives = 1;
    player.hp = player.maxHp = 100;
    player.energy = player.maxEnergy = 50;
    player.level = 1;
    player.size = 30;
    world.GameState = kStatePlaying;
  }

  Map& CurrentMap() { return world.CurrentMission()->map; }
  void SetCode(int column, int row, int code) {
    CurrentMap().objectLayer[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)] = code;
  }

  // An "ENEMY1" spawned on the tile, then moved to the pixel position.
  Unit& AddAlienOnTile(float x, float y, int column, int row) {
    Unit& alien = SpawnEnemy(game, world.EnemyTypes["ENEMY1"], column, row);
    alien.x = x;
    alien.y = y;
    return alien;
  }

  // How often the platform was asked to play the sound.
  int PlaysOf(int id) const {
    const auto& calls = platform.SoundCalls();
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [id](const auto& call) {
      return call.kind == platform::HeadlessPlatform::SoundCall::Play && call.id == id;
    }));
  }
};

}  // namespace kestrava::game::testing
