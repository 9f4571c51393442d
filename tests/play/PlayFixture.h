// A small world in play: the world of WorldFixture (walls are placed by the test), plain pictures
// for every graphic the play code draws, and the player, drawn and holding the pistol, with the
// camera centred on him.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "game/Combat.h"
#include "game/Constructors.h"
#include "game/MathHelpers.h"
#include "game/WorldFixture.h"

namespace kestrava::game::testing {

class PlayFixture : public WorldFixture {
 protected:
  PlayFixture() {
    const int pictures[][3] = {{2, 127, 22}, {3, 16, 32},  {4, 16, 16},    {5, 8, 8},      {6, 8, 16},   {7, 16, 32},
                               {8, 16, 11},  {33, 8, 8},   {34, 132, 128}, {37, 442, 408}, {46, 32, 32}, {56, 64, 48},
                               {59, 64, 48}, {61, 29, 10}, {75, 32, 32},   {76, 32, 32}};
    for (const auto& p : pictures) MakeGraphic(p[0], p[1], p[2]);
    for (int blood = 18; blood <= 29; ++blood) MakeGraphic(blood, 152, 150);
    Mission& mission = *world.CurrentMission();
    mission.map.tileset = 37;
    Unit& player = world.Player;
    player.spawnColumn = player.spawnRow = 40;
    player.graphic = 2;
    player.color = kNone;
    player.imageWidth = 28;
    player.imageHeight = 22;
    EquipWeapon(game, world.WeaponTypes["WEAPONPISTOL"], player);
    world.ScreenTexts.Clear();
    world.MenuOpen = 0;
    CentreCamera();
  }

  void CentreCamera() {
    world.Camera.offsetX = 512 - world.Player.x;
    world.Camera.offsetY = 384 - world.Player.y;
  }

  // An "ENEMY1" at the pixel position (spawned on the tile, then moved there).
  Unit& AddAlien(float x, float y) { return AddAlienOnTile(x, y, DivRound(x, 32), DivRound(y, 32)); }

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

  // Runs a frame of the given length on the virtual clock.
  void Advance(std::uint32_t milliseconds) { platform.AdvanceTime(milliseconds); }
};

}  // namespace kestrava::game::testing
