/*
 * Fills the definition tables at start-up. It makes one enemy template and six weapon templates,
 * built from a row table plus the values all weapons share. It also adds one alert template, the
 * blocking tile numbers, and a starting inventory built by name lookups into the weapon templates.
 */
#include "game/Definitions.h"

#include <array>
#include <string_view>

#include "game/Constructors.h"

namespace kestrava::game {

namespace {

// One row per weapon template, holding only the values that differ between weapons;
// SetCommonWeaponValues supplies the rest.
struct WeaponRow {
  std::string_view name;
  int energyCost, shotGraphic, icon, shotColor, fireSound;
};

// Shots are drawn additively, so a black tint would make them invisible: the assault rifle's
// shots are orange and the second pistol's cyan.
constexpr std::array<WeaponRow, 6> kWeapons = {{
    {"WEAPONENEMY1", 5, 4, 0, 65280, 7},
    {"WEAPONFLAME", 10, 3, 53, kNone, 32},
    {"WEAPONASSAULT", 10, 7, 54, 0x0080FF, 33},
    {"WEAPONPISTOL", 10, 6, 51, 255, 34},
    {"WEAPONPISTOL2", 10, 6, 52, 0xFFFF00, 35},
    {"WEAPONLASER", 10, 6, 55, 65535, 36},
}};

constexpr std::array<int, 13> kBlockingTiles = {21, 8, 86, 86, 66, 76, 77, 84, 110, 1, 90, 20, 91};

// Sets the inventory's order. WEAPONENEMY1 is defined but not given, and WEAPONLASER, added last,
// stays the Inventory's current entry.
constexpr std::array<std::string_view, 5> kStartingWeapons = {"WEAPONFLAME", "WEAPONPISTOL", "WEAPONPISTOL2",
                                                              "WEAPONASSAULT", "WEAPONLASER"};

// The values every weapon shares.
void SetCommonWeaponValues(Weapon& weapon) {
  weapon.fireInterval = 100;
  weapon.shotSpeed = 20;
  weapon.shotAlpha = 255;
  // Both reach bounds are 32 for every weapon.
  weapon.reachMin = 32;
  weapon.reachMax = 32;
}

}  // namespace

void DefineEnemyTypes(Game& game) {
  Unit& enemy = game.world.EnemyTypes["ENEMY1"];
  enemy.angle = 90;
  enemy.graphic = 8;
  enemy.color = kNone;
  enemy.lives = 1;
  enemy.hp = 100;
  enemy.experience = 40;
  enemy.aiState = 2;
  enemy.size = 30;
  // The enemy's weapon is set here instead of being taken from WeaponTypes, and its values repeat
  // the WEAPONENEMY1 row. Only this template sets deathSound and hitSound, which SpawnEnemy
  // copies.
  SetCommonWeaponValues(enemy.weapon);
  enemy.weapon.energyCost = 5;
  enemy.weapon.shotGraphic = 4;
  enemy.weapon.shotColor = 65280;
  enemy.weapon.deathSound = 6;
  enemy.weapon.hitSound = 5;
  enemy.weapon.fireSound = 7;
}

void DefineWeaponTypes(Game& game) {
  for (const WeaponRow& row : kWeapons) {
    Weapon& weapon = game.world.WeaponTypes[std::string(row.name)];
    SetCommonWeaponValues(weapon);
    weapon.name = row.name;
    weapon.energyCost = row.energyCost;
    weapon.shotGraphic = row.shotGraphic;
    weapon.icon = row.icon;
    weapon.shotColor = row.shotColor;
    weapon.fireSound = row.fireSound;
  }
}

void DefineAlertTypes(Game& game) {
  GameObject& alert = game.world.AlertTypes["ALERT"];
  alert.graphic = 46;
  alert.kind = 8;
  alert.angle = 0;
  alert.scale = 10;
  alert.color = 255;
  alert.alpha = 255;
  // AddAlert replaces this with the time each alert is added.
  alert.startTime = static_cast<int>(game.Now());
  alert.duration = 1000;
  alert.text = "ALERT\r\nINTRUDER";
  alert.sound = 29;
  alert.soundRepeat = 0;
}

void DefineBlockingTiles(Game& game) {
  for (int tile : kBlockingTiles) game.world.BlockingTiles.Add(tile);
}

// Reads WeaponTypes by name, so DefineWeaponTypes must run first for the entries to carry names
// and icons.
void GiveWeapons(Game& game) {
  for (std::string_view name : kStartingWeapons) {
    AddInventoryWeapon(game.world.Inventory, game.world.WeaponTypes[std::string(name)]);
  }
}

}  // namespace kestrava::game
