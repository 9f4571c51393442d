/*
 * Checks what the definition functions put into the fixture's world: the weapon and enemy
 * templates, the alert template, the blocking tiles and the starting inventory. Each test calls
 * only the definition or give functions it needs, then compares the resulting entries field by
 * field against fixed values.
 */
#include "game/Definitions.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/GameFixture.h"

namespace kestrava::game {
namespace {

using DefinitionsTest = testing::GameFixture;

// Shots are drawn additively: a dark tint adds next to nothing to the floor and the shot cannot
// be seen. Every weapon the player carries tints its shots brightly, or not at all.
TEST_F(DefinitionsTest, EveryPlayerWeaponShootsAVisibleColour) {
  DefineWeaponTypes(game);
  GiveWeapons(game);
  // The player's five weapons each need a template, looked up by name with at so that a missing
  // one throws.
  ASSERT_EQ(world.Inventory.size(), 5u);
  for (const Weapon& carried : world.Inventory) {
    const Weapon& weapon = world.WeaponTypes.at(carried.name);
    EXPECT_EQ(weapon.name, carried.name);
    EXPECT_GT(weapon.energyCost, 0) << weapon.name;
    if (weapon.shotColor == kNone) continue;  // drawn untinted
    // Takes the brightest of the blue, green and red bytes. For example, 0x123456 peaks at 0x56
    // and fails, while 0x00FF00 peaks at 0xFF.
    const int brightest =
        std::max({weapon.shotColor & 0xFF, weapon.shotColor >> 8 & 0xFF, weapon.shotColor >> 16 & 0xFF});
    EXPECT_GE(brightest, 0x80) << weapon.name << " shoots 0x" << std::hex << weapon.shotColor;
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
  // The order is kept, and tile 86 is listed twice.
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
  // The carried copy keeps only the name and icon; the full stats come from WeaponTypes.
  EXPECT_EQ(world.Inventory.Current()->fireSound, 0);  // only name and icon are kept
}

TEST_F(DefinitionsTest, LookingUpAnAbsentNameCreatesAnEmptyEntry) {
  // Reading with [] inserts a default entry, so the count goes from 0 to 1.
  const Unit& nobody = world.EnemyTypes["NOBODY"];
  EXPECT_EQ(nobody.graphic, 0);
  EXPECT_EQ(nobody.hp, 0.0f);
  EXPECT_EQ(world.EnemyTypes.count("NOBODY"), 1u);
}

}  // namespace
}  // namespace kestrava::game
