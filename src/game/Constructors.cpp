/*
 * Builds entries for the game's lists from templates. Each function takes a fresh entry from the
 * list's Add, which makes it the current entry, and copies the chosen template fields one by one.
 * It then fills the position, size and time fields that depend on where and when the entry
 * appears. Fields left unset keep a default-constructed value, because Add assigns T{} even when
 * it reuses spare storage.
 */
#include "game/Constructors.h"

#include <cmath>
#include <cstdint>

#include "game/MathHelpers.h"

namespace kestrava::game {

// Only the name and icon are copied, so the entry's firing values stay at their defaults.
Weapon& AddInventoryWeapon(CurrentList<Weapon>& list, const Weapon& weapon) {
  Weapon entry;
  entry.name = weapon.name;
  entry.icon = weapon.icon;
  return list.Add(std::move(entry));
}

void EquipWeapon(Game& game, const Weapon& weapon, Unit& unit) {
  Weapon& own = unit.weapon;
  own.shotColor = weapon.shotColor;
  own.energyCost = weapon.energyCost;
  own.reachMin = weapon.reachMin;
  own.reachMax = weapon.reachMax;
  own.fireSound = weapon.fireSound;
  own.shotGraphic = weapon.shotGraphic;
  own.shotAlpha = weapon.shotAlpha;
  own.fireInterval = weapon.fireInterval;
  own.shotSpeed = weapon.shotSpeed;
  own.name = weapon.name;
  own.icon = weapon.icon;
  // The name is placed at 5% across and 80% down the screen, with halves rounded to even. A 1024
  // by 768 screen gives x 51 (from 51.2) and y 614 (from 614.4).
  int x = RoundHalfEven(game.ScreenWidth() * 0.05);
  int y = RoundHalfEven(game.ScreenHeight() * 0.8);
  AddFloatingText(game.world.ScreenTexts, kTextTypeface, x, y, weapon.name, kWhite, 1, 0, 0, 0.5f,
                  static_cast<float>(game.Now()), 2.0f);
}

Unit& SpawnEnemy(Game& game, const Unit& type, int column, int row) {
  Unit& enemy = game.world.Enemies.Add();
  enemy.graphic = type.graphic;
  enemy.color = type.color;
  enemy.experience = type.experience;
  enemy.angle = type.angle;
  enemy.aiState = type.aiState;
  enemy.lives = type.lives;
  enemy.hp = type.hp;
  enemy.size = type.size;
  Weapon& weapon = enemy.weapon;
  weapon.shotColor = type.weapon.shotColor;
  weapon.energyCost = type.weapon.energyCost;
  weapon.fireInterval = type.weapon.fireInterval;
  weapon.shotSpeed = type.weapon.shotSpeed;
  weapon.shotAlpha = type.weapon.shotAlpha;
  weapon.reachMin = type.weapon.reachMin;
  weapon.reachMax = type.weapon.reachMax;
  weapon.shotGraphic = type.weapon.shotGraphic;
  weapon.deathSound = type.weapon.deathSound;
  weapon.hitSound = type.weapon.hitSound;
  weapon.fireSound = type.weapon.fireSound;
  // Each enemy gets its own timer, started now and running for the fire interval rounded to an
  // integer. RestartAlienTimer later replaces it with a new one.
  enemy.fireTimer = game.timers.AddTimer(game.Now(), RoundHalfEven(weapon.fireInterval), -1);
  enemy.imageWidth = static_cast<float>(gfx::GraphicWidth(game.graphics, enemy.graphic));
  enemy.imageHeight = static_cast<float>(gfx::GraphicHeight(game.graphics, enemy.graphic));
  // The pixel position is the tile's corner. spawnColumn and spawnRow keep the tile as floats so
  // that MoveAlien can put a stray alien back at spawnColumn * kTileSize.
  enemy.x = static_cast<float>(column * kTileSize);
  enemy.y = static_cast<float>(row * kTileSize);
  enemy.tileColumn = column;
  enemy.tileRow = row;
  enemy.spawnColumn = static_cast<float>(column);
  enemy.spawnRow = static_cast<float>(row);
  // Pre-increment: the counter holds the last serial handed out, so a counter at 0 gives this
  // enemy serial 1.
  enemy.serial = ++game.world.lastEnemySerial;
  return enemy;
}

GameObject& AddGameObject(Game& game, CurrentList<GameObject>& list, int code, int graphic, int x, int y, int p6,
                          int angle, int kind, int size, int startTime, int color, int alpha) {
  GameObject& object = list.Add();
  // With graphic 1 there is nothing to measure, so drawSize and the image size keep their
  // defaults.
  if (graphic != 1 && size != kNone) object.drawSize = size;
  if (graphic != 1) {
    object.imageWidth = static_cast<float>(gfx::GraphicWidth(game.graphics, graphic));
    object.imageHeight = static_cast<float>(gfx::GraphicHeight(game.graphics, graphic));
  }
  object.scale = 30;
  object.code = code;
  object.color = color;
  object.graphic = graphic;
  object.kind = kind;
  object.x = static_cast<float>(x);
  object.y = static_cast<float>(y);
  // The tile column and row are derived from the pixel position with DivRound. SpawnEnemy works
  // the other way round, taking the tile and deriving the pixels.
  object.tileColumn = DivRound(static_cast<float>(x), kTileSize);
  object.tileRow = DivRound(static_cast<float>(y), kTileSize);
  object.angle = static_cast<float>(angle);
  object.startTime = startTime;
  object.alpha = alpha;
  object.p6 = static_cast<float>(p6);
  return object;
}

GameObject& AddAlert(Game& game, CurrentList<GameObject>& list, const GameObject& alertType, int x, int y) {
  GameObject& alert = list.Add();
  // An empty template text leaves the new entry's default text in place.
  if (!alertType.text.empty()) alert.text = alertType.text;
  alert.duration = alertType.duration;
  alert.kind = alertType.kind;
  alert.scale = alertType.scale;
  alert.color = alertType.color;
  alert.graphic = alertType.graphic;
  alert.alpha = alertType.alpha;
  alert.angle = alertType.angle;
  alert.sound = alertType.sound;
  alert.soundPlayed = alertType.soundPlayed;
  alert.soundRepeat = alertType.soundRepeat;
  // The alert's time is taken now, not from the template, whose startTime is the moment its
  // definition ran.
  alert.startTime = static_cast<int>(game.Now());
  alert.x = static_cast<float>(x);
  alert.y = static_cast<float>(y);
  alert.tileColumn = DivRound(static_cast<float>(x), kTileSize);
  alert.tileRow = DivRound(static_cast<float>(y), kTileSize);
  return alert;
}

FloatingText& AddFloatingText(CurrentList<FloatingText>& list, int typeface, int x, int y, std::string text, int color,
                              int fadeCycles, int alpha, int keep, float fadeTime, float startTime, float scale) {
  FloatingText& entry = list.Add();
  entry.typeface = typeface;
  entry.x = static_cast<float>(x);
  entry.y = static_cast<float>(y);
  entry.text = std::move(text);
  entry.color = color;
  entry.fadeCycles = fadeCycles;
  // The fade count always starts at 0 for a new text.
  entry.cyclesDone = 0;
  entry.alpha = static_cast<float>(alpha);
  entry.keep = keep;
  entry.fadeTime = fadeTime;
  // The clock's 32 bits, rounded halves to even: past 2^31 ms the time wraps into the int as the
  // clock itself does, which the age computed in unsigned arithmetic expects.
  entry.startTime = static_cast<int>(static_cast<std::uint32_t>(std::llrint(startTime)));
  entry.scale = scale;
  return entry;
}

}  // namespace kestrava::game
