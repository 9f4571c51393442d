#include "game/Definitions.h"

#include <gtest/gtest.h>

#include "game/GameFixture.h"

namespace kestrava::game {
namespace {

using DefinitionsTest = testing::GameFixture;

TEST_F(DefinitionsTest, WeaponTable) {
  DefineWeaponTypes(game);
  struct Row {
    const char* name;
    int energyCost, shotGraphic, icon, shotColor, fireSound;
  };
  const Row rows[] = {
      {"WEAPONENEMY1", 5, 4, 0, 65280, 7},        {"WEAPONFLAME", 10, 3, 53, kNone, 32},
      {"WEAPONASSAULT", 10, 7, 54, 0x0080FF, 33}, {"WEAPONPISTOL", 10, 6, 51, 255, 34},
      {"WEAPONPISTOL2", 10, 6, 52, 0xFFFF00, 35}, {"WEAPONLASER", 10, 6, 55, 65535, 36},
  };
  ASSERT_EQ(world.WeaponTypes.size(), 6u);
  for (const Row& row : rows) {
    const Weapon& weapon = world.WeaponTypes.at(row.name);
    EXPECT_EQ(weapon.name, row.name);
    EXPECT_EQ(weapon.energyCost, row.energyCost) << row.name;
    EXPECT_EQ(weapon.shotGraphic, row.shotGraphic) << row.name;
    EXPECT_EQ(weapon.icon, row.icon) << row.name;
    EXPECT_EQ(weapon.shotColor, row.shotColor) << row.name;
    EXPECT_EQ(weapon.fireSound, row.fireSound) << row.name;
    EXPECT_EQ(weapon.fireInterval, 100.0f);
    EXPECT_EQ(weapon.shotSpeed, 20.0f);
    EXPECT_EQ(weapon.shotAlpha, 255);
    EXPECT_EQ(weapon.reachMin, 32);
    EXPECT_EQ(weapon.reachMax, 32);
  }
}

TEST_F(DefinitionsTest, EnemyTemplate) {
  DefineEnemyTypes(game);
  const Unit& enemy = world.EnemyTypes.at("ENEMY1");
  EXPECT_EQ(enemy.angle, 90.0f);
  EXPECT_EQ(enemy.graphic, 8);
  EXPECT_EQ(enemy.color, kNone);
  EXPECT_EQ(enemy.lives, 1);
  EXPECT_EQ(enemy.hp, 100.0f);
  EXPECT_EQ(enemy.experience, 40);
  EXPECT_EQ(enemy.aiState, 2);
  EXPECT_EQ(enemy.size, 30.0f);
  EXPECT_EQ(enemy.energy, 0.0f);
  EXPECT_EQ(enemy.weapon.energyCost, 5);
  EXPECT_EQ(enemy.weapon.shotColor, 65280);
  EXPECT_EQ(enemy.weapon.deathSound, 6);
  EXPECT_EQ(enemy.weapon.hitSound, 5);
  EXPECT_EQ(enemy.weapon.fireSound, 7);
}

TEST_F(DefinitionsTest, AlertTemplateTakesTheTimeItWasDefined) {
  platform.SetTime(4321);
  DefineAlertTypes(game);
  const GameObject& alert = world.AlertTypes.at("ALERT");
  EXPECT_EQ(alert.graphic, 46);
  EXPECT_EQ(alert.kind, 8);
  EXPECT_EQ(alert.scale, 10.0f);
  EXPECT_EQ(alert.color, 255);
  EXPECT_EQ(alert.alpha, 255);
  EXPECT_EQ(alert.startTime, 4321);
  EXPECT_EQ(alert.duration, 1000);
  EXPECT_EQ(alert.text, "ALERT\r\nINTRUDER");
  EXPECT_EQ(alert.sound, 29);
}

TEST_F(DefinitionsTest, BlockingTilesInOrderWith86Twice) {
  DefineBlockingTiles(game);
  std::vector<int> tiles(world.BlockingTiles.begin(), world.BlockingTiles.end());
  EXPECT_EQ(tiles, (std::vector<int>{21, 8, 86, 86, 66, 76, 77, 84, 110, 1, 90, 20, 91}));
}

TEST_F(DefinitionsTest, InventoryHoldsFiveWeaponsWithTheLastCurrent) {
  DefineWeaponTypes(game);
  GiveWeapons(game);
  std::vector<std::string> names;
  for (const Weapon& weapon : world.Inventory) names.push_back(weapon.name);
  EXPECT_EQ(names,
            (std::vector<std::string>{"WEAPONFLAME", "WEAPONPISTOL", "WEAPONPISTOL2", "WEAPONASSAULT", "WEAPONLASER"}));
  EXPECT_EQ(world.Inventory.Current()->name, "WEAPONLASER");
  EXPECT_EQ(world.Inventory.Current()->icon, 55);
  EXPECT_EQ(world.Inventory.Current()->fireSound, 0);  // only name and icon are kept
}

TEST_F(DefinitionsTest, LookingUpAnAbsentNameCreatesAnEmptyEntry) {
  const Unit& nobody = world.EnemyTypes["NOBODY"];
  EXPECT_EQ(nobody.graphic, 0);
  EXPECT_EQ(nobody.hp, 0.0f);
  EXPECT_EQ(world.EnemyTypes.count("NOBODY"), 1u);
}

}  // namespace
}  // namespace kestrava::game
