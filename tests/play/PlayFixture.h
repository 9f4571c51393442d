// A small world in play: the definitions, one mission on an 80 x 80 map of empty cells (walls are
// placed by the test), plain pictures for every graphic the play code draws, and the player in
// the middle of the map with the camera centred on him.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "game/Combat.h"
#include "game/Constructors.h"
#include "game/Definitions.h"
#include "game/GameFixture.h"
#include "game/GameStates.h"
#include "game/MathHelpers.h"

namespace kestrava::game::testing {

class PlayFixture : public GameFixture {
 protected:
  PlayFixture() {
    const int pictures[][3] = {{2, 127, 22}, {3, 16, 32},  {4, 16, 16},    {5, 8, 8},      {6, 8, 16},   {7, 16, 32},
                               {8, 16, 11},  {33, 8, 8},   {34, 132, 128}, {37, 423, 396}, {46, 32, 32}, {56, 64, 48},
                               {59, 64, 48}, {61, 29, 10}, {75, 32, 32},   {76, 32, 32}};
    for (const auto& p : pictures) MakeGraphic(p[0], p[1], p[2]);
    for (int blood = 18; blood <= 29; ++blood) MakeGraphic(blood, 152, 150);
    DefineEnemyTypes(game);
    DefineWeaponTypes(game);
    DefineBlockingTiles(game);
    DefineAlertTypes(game);
    GiveWeapons(game);
    Mission& mission = world.Missions.Add();
    mission.kind = 1;
    mission.killTarget = 10;
    mission.map.tileset = 37;
    mission.map.width = mission.map.height = 80;
    mission.map.objectLayer.assign(81, std::vector<int>(81, 0));
    mission.map.groundLayer.assign(81, std::vector<int>(81, 0));
    Unit& player = world.Player;
    player.x = player.y = 1280;
    player.spawnColumn = player.spawnRow = 40;
    player.lives = 1;
    player.hp = player.maxHp = 100;
    player.energy = player.maxEnergy = 50;
    player.level = 1;
    player.size = 30;
    player.graphic = 2;
    player.color = kNone;
    player.imageWidth = 28;
    player.imageHeight = 22;
    EquipWeapon(game, world.WeaponTypes["WEAPONPISTOL"], player);
    world.ScreenTexts.Clear();
    world.GameState = kStatePlaying;
    world.MenuOpen = 0;
    CentreCamera();
  }

  void CentreCamera() {
    world.Camera.offsetX = 512 - world.Player.x;
    world.Camera.offsetY = 384 - world.Player.y;
  }

  Map& CurrentMap() { return world.Missions.Current()->map; }
  void SetCode(int column, int row, int code) {
    CurrentMap().objectLayer[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)] = code;
  }

  // An "ENEMY1" at the pixel position (spawned on the tile, then moved there).
  Unit& AddAlien(float x, float y) {
    Unit& alien = SpawnEnemy(game, world.EnemyTypes["ENEMY1"], DivRound(x, 32), DivRound(y, 32));
    alien.x = x;
    alien.y = y;
    return alien;
  }

  Shot& AddPlayerShot(float x, float y, int angle, int roll) {
    Unit shooter = world.Player;
    shooter.x = x;
    shooter.y = y;
    shooter.angle = static_cast<float>(angle);
    FireShot(game, world.PlayerShots, shooter);
    Shot& shot = *world.PlayerShots.Last();
    shot.roll = roll;
    return shot;
  }

  // A sound the catalogue can play; its plays show in the platform's sound calls.
  void LoadSound(int id) {
    const std::string file = "sfx/test-" + std::to_string(id) + ".ogg";
    platform.AddFile(file, Bytes("OggS"));
    sounds.SetSoundEnabled(1);
    sounds.LoadSound(id, file, 0, 100, 0, 2);
  }
  int PlaysOf(int id) const {
    const auto& calls = platform.SoundCalls();
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [id](const auto& call) {
      return call.kind == platform::HeadlessPlatform::SoundCall::Play && call.id == id;
    }));
  }

  // Runs a frame of the given length on the virtual clock.
  void Advance(std::uint32_t milliseconds) { platform.AdvanceTime(milliseconds); }
};

}  // namespace kestrava::game::testing
