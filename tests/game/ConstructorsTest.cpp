/*
 * Checks the constructors that build game objects, equip weapons, spawn enemies, add alerts and
 * add floating texts in a GameFixture world. Each test first registers the graphics or type
 * templates it needs and fixes the platform clock where start times matter. It then calls one
 * constructor and compares the copied and derived fields: image sizes, tile cells rounded from
 * world positions, timers, screen texts and which entry becomes current.
 */
#include "game/Constructors.h"

#include <gtest/gtest.h>

#include "game/Definitions.h"
#include "game/GameFixture.h"

namespace kestrava::game {
namespace {

using ConstructorsTest = testing::GameFixture;

TEST_F(ConstructorsTest, AddGameObjectWithASizeKeepsItForTheObjectAlone) {
  MakeGraphic(20, 152, 150);
  // The first object passes kNone as its size and the second passes 9, both on graphic 20.
  GameObject& earlier = AddGameObject(game, world.WorldObjects, 0, 20, 10, 10, 0, 0, 6, kNone, 0, kNone, 255);
  GameObject& later = AddGameObject(game, world.WorldObjects, 0, 20, 300, 300, 0, 0, 1, 9, 0, kNone, 255);
  // Each object draws at its own size; the shared graphic keeps its own.
  EXPECT_EQ(earlier.drawSize, kNone);
  EXPECT_EQ(later.drawSize, 9);
  EXPECT_EQ(gfx::FindGraphic(graphics, 20)->width, 152.0f);
  EXPECT_EQ(earlier.graphic, later.graphic);
  // The records keep the image size.
  EXPECT_EQ(later.imageWidth, 152.0f);
  EXPECT_EQ(later.imageHeight, 150.0f);
}

TEST_F(ConstructorsTest, AddGameObjectFieldsAndTileRounding) {
  MakeGraphic(1, 40, 40);
  GameObject& object = AddGameObject(game, world.Pickups, 77, 1, 48, 80, 1, 90, 3, 12, 555, 0x123456, 200);
  EXPECT_EQ(object.imageWidth, 0.0f);                      // graphic 1 means no graphic: nothing read,
  EXPECT_EQ(gfx::FindGraphic(graphics, 1)->width, 40.0f);  // nothing resized
  // A world position is divided by 32 to give its cell. x 48 gives 1.5 and y 80 gives 2.5, and
  // both round to 2.
  EXPECT_EQ(object.tileColumn, 2);                         // 1.5 rounds to even
  EXPECT_EQ(object.tileRow, 2);                            // 2.5 rounds to even
  EXPECT_EQ(object.x, 48.0f);
  EXPECT_EQ(object.angle, 90.0f);
  EXPECT_EQ(object.code, 77);
  EXPECT_EQ(object.kind, 3);
  EXPECT_EQ(object.scale, 30.0f);
  EXPECT_EQ(object.startTime, 555);
  EXPECT_EQ(object.color, 0x123456);
  EXPECT_EQ(object.alpha, 200);
  EXPECT_EQ(world.Pickups.Current(), &object);
}

TEST_F(ConstructorsTest, EquipWeaponKeepsTheUnitsOwnSoundsAndShowsTheName) {
  DefineWeaponTypes(game);
  Unit unit;
  unit.weapon.deathSound = 13;
  unit.weapon.hitSound = 17;
  platform.SetTime(2000);
  // The template is looked up with [], which creates an empty entry if the name is missing.
  EquipWeapon(game, world.WeaponTypes["WEAPONASSAULT"], unit);
  EXPECT_EQ(unit.weapon.name, "WEAPONASSAULT");
  EXPECT_EQ(unit.weapon.icon, 54);
  EXPECT_EQ(unit.weapon.shotGraphic, 7);
  EXPECT_EQ(unit.weapon.fireSound, 33);
  EXPECT_EQ(unit.weapon.fireInterval, 100.0f);
  EXPECT_EQ(unit.weapon.deathSound, 13);
  EXPECT_EQ(unit.weapon.hitSound, 17);

  ASSERT_EQ(world.ScreenTexts.size(), 1u);
  const FloatingText& text = *world.ScreenTexts.Current();
  EXPECT_EQ(text.text, "WEAPONASSAULT");
  EXPECT_EQ(text.typeface, 40);
  // The screen is 1024 x 768. Positions are fractions of it, truncated to whole pixels.
  EXPECT_EQ(text.x, 51.0f);   // 1024 x 0.05 = 51.2
  EXPECT_EQ(text.y, 614.0f);  // 768 x 0.8 = 614.4
  EXPECT_EQ(text.color, 0xFFFFFF);
  EXPECT_EQ(text.fadeTime, 0.5f);
  EXPECT_EQ(text.startTime, 2000);
  EXPECT_EQ(text.scale, 2.0f);
}

TEST_F(ConstructorsTest, SpawnEnemyCopiesTheTypeAndStartsAFireTimer) {
  MakeGraphic(8, 16, 11);
  DefineEnemyTypes(game);
  platform.SetTime(100);
  Unit& enemy = SpawnEnemy(game, world.EnemyTypes["ENEMY1"], 7, 9);
  // Cell (7, 9) times 32 gives world position (224, 288).
  EXPECT_EQ(enemy.x, 224.0f);
  EXPECT_EQ(enemy.y, 288.0f);
  EXPECT_EQ(enemy.tileColumn, 7);
  EXPECT_EQ(enemy.spawnRow, 9.0f);
  EXPECT_EQ(enemy.imageWidth, 16.0f);
  EXPECT_EQ(enemy.imageHeight, 11.0f);
  EXPECT_EQ(enemy.hp, 100.0f);
  EXPECT_EQ(enemy.aiState, 2);
  EXPECT_EQ(enemy.weapon.deathSound, 6);
  ASSERT_EQ(timers.Timers().size(), 1u);
  EXPECT_EQ(timers.Timers()[0].id, enemy.fireTimer);
  // Timer ids from SpawnEnemy are at least 65536.
  EXPECT_GE(enemy.fireTimer, 65536);
  EXPECT_EQ(timers.Timers()[0].duration, 100);
  EXPECT_EQ(timers.Timers()[0].start, 100u);
}

TEST_F(ConstructorsTest, AddAlertCopiesTheTemplateAndStartsNow) {
  DefineAlertTypes(game);
  platform.SetTime(7000);
  GameObject& alert = AddAlert(game, world.Alerts, world.AlertTypes["ALERT"], 1100, 400);
  EXPECT_EQ(alert.text, "ALERT\r\nINTRUDER");
  EXPECT_EQ(alert.startTime, 7000);
  EXPECT_EQ(alert.kind, 8);
  // 1100 / 32 = 34.375 gives column 34, and 400 / 32 = 12.5 gives row 12.
  EXPECT_EQ(alert.tileColumn, 34);  // 34.375
  EXPECT_EQ(alert.tileRow, 12);     // 12.5 rounds to even
  GameObject silent;
  silent.kind = 8;
  // A template with no text gives an alert with empty text.
  EXPECT_TRUE(AddAlert(game, world.Alerts, silent, 0, 0).text.empty());
}

TEST_F(ConstructorsTest, FloatingTextStoresTheStartTimeRounded) {
  FloatingText& text = AddFloatingText(world.CombatTexts, 41, 5, 6, "Avoid", 0xFF, 1, 0, 0, 1.0f, 100.5f, 1.0f);
  EXPECT_EQ(text.startTime, 100);
  EXPECT_EQ(text.cyclesDone, 0);
  EXPECT_EQ(text.alpha, 0.0f);
}

}  // namespace
}  // namespace kestrava::game
