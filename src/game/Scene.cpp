#include "game/Scene.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "game/GameStates.h"
#include "game/Hud.h"
#include "game/MathHelpers.h"
#include "game/Particles.h"
#include "gfx/TextLayout.h"

namespace kestrava::game {

namespace {

constexpr int kDrawRadius = 400;  // pixels from the player beyond which objects and aliens are not drawn
constexpr int kLastMapCell = 80;

// The tileset keeps each tile in a cell with a gutter of one pixel around it that repeats the
// tile's edge: the floor is drawn at the camera's fractional offset, where the smoothing filter
// reaches half a pixel past a tile's edge; it so finds the tile's own edge there, not the next tile.
constexpr int kTileGutter = 1;
constexpr int kTileCell = kTileSize + 2 * kTileGutter;

// Numbered graphics of the scene.
constexpr int kBackground = 56;
constexpr int kPlainWhite = 33;
constexpr int kCrosshair = 34;
constexpr int kRedScreen = 59;
constexpr int kHealthBar = 61;
constexpr int kAlertTypeface = 42;

constexpr int kTrailColor = 0x00FF00;

// The camera offset rounded to whole pixels, as objects, units and the player are placed.
struct PixelOffset {
  float x, y;
};
PixelOffset RoundedOffset(const World& world) {
  return {static_cast<float>(RoundHalfEven(world.Camera.offsetX)),
          static_cast<float>(RoundHalfEven(world.Camera.offsetY))};
}

// The cells of one axis whose tiles reach into a screen of `extent` pixels at the camera offset,
// with one cell more on either side, kept within the map's cells 0..80.
struct CellSpan {
  int first, last;
};
CellSpan VisibleCells(float offset, int extent) {
  // Clamped as floats: a camera panned far away must not overflow the conversion.
  const auto cell = [](float pixel) {
    return static_cast<int>(std::clamp(std::floor(pixel / kTileSize), -2.0f, kLastMapCell + 2.0f));
  };
  const int first = cell(-offset) - 1;
  const int last = cell(static_cast<float>(extent - 1) - offset) + 1;
  return {std::max(first, 0), std::min(last, kLastMapCell)};
}

int DistanceToPlayer(const World& world, float x, float y) {
  return DistanceBetween(x, y, world.Player.x, world.Player.y);
}

// Graphics are shared between records: each draw sets the record's own tint (white for none), so
// that no record inherits another's.
void ApplyTint(Game& game, int graphic, int color) {
  gfx::SetGraphicColor(game.graphics, graphic, color == kNone ? kWhite : color);
}

void DrawPlayingScene(Game& game, float dt) {
  World& world = game.world;
  DrawTileMap(game);
  DrawGameObjects(game, world.Pickups);
  DrawGameObjects(game, world.WorldObjects);
  DrawUnits(game);
  DrawPlayer(game);
  DrawShots(game, world.PlayerShots, false);
  DrawShots(game, world.EnemyShots, true);
  // A menu or the skill tree brings its own pointer (DrawMenuCursor): one pointer at a time.
  if (world.MenuOpen != 1 && world.SkillTreeOpen != 1) DrawCrosshair(game, world.Player.crosshairColor);
  gfx::SetGraphicColor(game.graphics, kPlainWhite, world.ScreenTint.color);
  gfx::ResizeGraphic(game.graphics, kPlainWhite, static_cast<float>(game.ScreenWidth()),
                     static_cast<float>(game.ScreenHeight()));
  gfx::DrawGraphic(game.graphics, kPlainWhite, 0, 0, RoundToByte(world.ScreenTint.alpha));
  if (world.GraphicsLevel >= 1) DrawAlerts(game, dt);
  if (world.GraphicsLevel == 2) DrawDamageFlash(game, dt);
  DrawMissionPanel(game);
  DrawStatusPanel(game);
  DrawSkillTree(game);
}

}  // namespace

void DrawFrame(Game& game, float dt) {
  World& world = game.world;
  gfx::DrawGraphic(game.graphics, kBackground, 0, 0, 255);
  const int state = world.GameState;
  if (state == kStatePlaying) {
    DrawPlayingScene(game, dt);
  } else if (state == kStateFailed || state == kStateAccomplished || state == kStateAllAccomplished) {
    gfx::DrawGraphic(game.graphics, kBackground, 0, 0, 255);
    DrawEndScreen(game, state);
  }
  DrawMenuCursor(game);
  game.platform.SetBlendMode(platform::BlendMode::Additive);
  game.drawControls();
  game.platform.SetBlendMode(platform::BlendMode::Normal);
  // The title's sparks go under its caption, so that they play around it without covering it.
  if (world.GraphicsLevel == 2) DrawParticles(game, world.Particles);
  DrawTitleCaption(game);
  DrawMessages(game, dt);
  if (!world.PickupTexts.empty()) DrawRisingTexts(game, world.PickupTexts, dt);
  if (!world.CombatTexts.empty()) DrawRisingTexts(game, world.CombatTexts, dt);
}

// Every cell under the screen is drawn, wherever the camera looks. Tile numbers outside the tileset
// (flip bits included) name no picture and are skipped.
void DrawTileMap(Game& game) {
  World& world = game.world;
  const Mission* mission = world.CurrentMission();
  if (mission == nullptr) return;
  const Map& map = mission->map;
  gfx::GraphicRegistry& graphics = game.graphics;
  gfx::Graphic* tileset = gfx::FindGraphic(graphics, map.tileset);  // looked up once for the whole floor
  if (tileset == nullptr) return;
  const int columns = gfx::GraphicWidth(graphics, map.tileset) / kTileCell;
  const int tiles = columns * (gfx::GraphicHeight(graphics, map.tileset) / kTileCell);
  gfx::ResizeGraphic(*tileset, kTileSize, kTileSize);
  gfx::SetGraphicPivot(*tileset, 0, 0);
  const CellSpan columnSpan = VisibleCells(world.Camera.offsetX, game.ScreenWidth());
  const CellSpan rowSpan = VisibleCells(world.Camera.offsetY, game.ScreenHeight());
  for (int column = columnSpan.first; column <= columnSpan.last; ++column) {
    for (int row = rowSpan.first; row <= rowSpan.last; ++row) {
      const int tile = LayerAt(map.groundLayer, column, row);
      if (tile < 1 || tile > tiles) continue;
      const int tileColumn = tile % columns == 0 ? columns : tile % columns;
      const int tileRow = (tile - 1) / columns;
      gfx::ClipGraphic(*tileset, static_cast<float>(kTileCell * (tileColumn - 1) + kTileGutter),
                       static_cast<float>(kTileCell * tileRow + kTileGutter), kTileSize, kTileSize);
      gfx::DrawGraphic(graphics, *tileset, static_cast<float>(column * kTileSize) + world.Camera.offsetX,
                       static_cast<float>(row * kTileSize) + world.Camera.offsetY, 255);
    }
  }
}

void DrawGameObjects(Game& game, CurrentList<GameObject>& list) {
  World& world = game.world;
  gfx::GraphicRegistry& graphics = game.graphics;
  const PixelOffset offset = RoundedOffset(world);
  for (const GameObject& object : list) {
    if (object.kind == 1 || DistanceToPlayer(world, object.x, object.y) >= kDrawRadius) continue;
    const int graphic = object.graphic;
    gfx::RotateGraphic(graphics, graphic, object.angle);
    gfx::SetGraphicPivot(graphics, graphic, 0, 0);
    ApplyTint(game, graphic, object.color);
    if (object.drawSize != kNone) {
      gfx::ResizeGraphic(graphics, graphic, static_cast<float>(object.drawSize));
    } else {
      gfx::ResizeGraphic(graphics, graphic, static_cast<float>(gfx::GraphicWidth(graphics, graphic)),
                         static_cast<float>(gfx::GraphicHeight(graphics, graphic)));
    }
    gfx::DrawGraphic(graphics, graphic, object.x + offset.x, object.y + offset.y, ClampByte(object.alpha));
  }
}

void DrawUnits(Game& game) {
  World& world = game.world;
  gfx::GraphicRegistry& graphics = game.graphics;
  const PixelOffset offset = RoundedOffset(world);
  for (const Unit& alien : world.Enemies) {
    if (DistanceToPlayer(world, alien.x, alien.y) >= kDrawRadius) continue;
    const float barWidth = std::clamp(alien.hp * 28 / 100, 0.0f, 28.0f);
    gfx::ClipGraphic(graphics, kHealthBar, 0, 0, barWidth, 8);
    gfx::ResizeGraphic(graphics, kHealthBar, barWidth, 8);
    gfx::DrawGraphic(graphics, kHealthBar, alien.x + offset.x - 2 - alien.imageWidth / 2,
                     alien.y + offset.y - 8 - alien.imageHeight / 2, 255);
    gfx::RotateGraphic(graphics, alien.graphic, alien.angle);
    gfx::SetGraphicPivot(graphics, alien.graphic, 0.5f, 0.5f);
    ApplyTint(game, alien.graphic, alien.color);
    gfx::DrawGraphic(graphics, alien.graphic, alien.x + offset.x, alien.y + offset.y, 255);
  }
}

// The sheet holds four frames of 28 x 22, 32 pixels apart; while firing they change every 25 ms.
void DrawPlayer(Game& game) {
  World& world = game.world;
  const Unit& player = world.Player;
  gfx::GraphicRegistry& graphics = game.graphics;
  const PixelOffset offset = RoundedOffset(world);
  gfx::ResizeGraphic(graphics, player.graphic, 28, 22);
  gfx::SetGraphicPivot(graphics, player.graphic, 0.5f, 0.5f);
  gfx::RotateGraphic(graphics, player.graphic, player.angle);
  const int frame = player.moveState == 3 ? static_cast<int>(game.Now() / 25 % 4) : 0;
  gfx::ClipGraphic(graphics, player.graphic, static_cast<float>(32 * frame), 0, 28, 22);
  ApplyTint(game, player.graphic, player.color);
  gfx::DrawGraphic(graphics, player.graphic, player.x + offset.x, player.y + offset.y, 255);
}

void DrawShots(Game& game, CurrentList<Shot>& list, bool withTrail) {
  World& world = game.world;
  gfx::GraphicRegistry& graphics = game.graphics;
  for (const Shot& shot : list) {
    if (shot.state == 0) continue;
    game.platform.SetBlendMode(platform::BlendMode::Additive);
    if (shot.alpha > 0) {
      gfx::SetGraphicPivot(graphics, shot.graphic, 0.5f, 0.5f);
      gfx::RotateGraphic(graphics, shot.graphic, static_cast<float>(shot.angle));
      ApplyTint(game, shot.graphic, shot.color);
      gfx::DrawGraphic(graphics, shot.graphic, shot.x + world.Camera.offsetX, shot.y + world.Camera.offsetY,
                       ClampByte(shot.alpha));
      if (withTrail) {
        ShotTrail(game, shot.x, shot.y, static_cast<float>(RoundHalfEven(shot.vx)),
                  static_cast<float>(RoundHalfEven(shot.vy)), kTrailColor, 1);
      }
    }
    game.platform.SetBlendMode(platform::BlendMode::Normal);
  }
}

void DrawCrosshair(Game& game, int color) {
  const Unit& player = game.world.Player;
  const float size = static_cast<float>(player.crosshairSize);
  gfx::ResizeGraphic(game.graphics, kCrosshair, size, size);
  gfx::SetGraphicColor(game.graphics, kCrosshair, color);
  gfx::DrawGraphic(game.graphics, kCrosshair, player.crosshairX, player.crosshairY, 255);
}

void DrawAlerts(Game& game, float dt) {
  World& world = game.world;
  gfx::GraphicRegistry& graphics = game.graphics;
  const PixelOffset offset = RoundedOffset(world);
  const std::uint32_t now = game.Now();
  for (GameObject* alert = world.Alerts.First(); alert != nullptr; alert = world.Alerts.Next()) {
    const int age = static_cast<int>(now - static_cast<std::uint32_t>(alert->startTime));
    if (age < 0) continue;
    if (alert->sound != kNone && alert->soundPlayed == 0) {
      if (alert->soundRepeat == 0) alert->soundPlayed = 1;
      game.sounds.PlaySound(alert->sound);
    }
    const int graphic = alert->graphic;
    gfx::RotateGraphic(graphics, graphic, alert->angle);
    gfx::SetGraphicPivot(graphics, graphic, 0, 0);  // the beacon turns about its top-left corner
    gfx::ResizeGraphic(graphics, graphic, static_cast<float>(gfx::GraphicWidth(graphics, graphic)) * alert->scale,
                       static_cast<float>(gfx::GraphicHeight(graphics, graphic)) * alert->scale);
    if (alert->kind == kBeaconKind) {
      alert->angle += dt * kBeaconTurnRate;
      if (alert->angle >= 360) {
        alert->angle = 0;
        alert->soundPlayed = 0;  // the sound repeats once per turn
      }
    }
    game.platform.SetBlendMode(platform::BlendMode::Additive);
    const float x = alert->x + offset.x, y = alert->y + offset.y;
    if (alert->color == kNone) {
      gfx::DrawGraphic(graphics, graphic, x, y, ClampByte(alert->alpha));
    } else {
      gfx::SetGraphicColor(graphics, graphic, alert->color);
      gfx::DrawGraphic(graphics, graphic, x, y, ClampByte(alert->alpha));
      gfx::SetGraphicColor(graphics, graphic, kWhite);
    }
    if (!alert->text.empty()) {
      gfx::DrawTypefaceText(game.typefaces, kAlertTypeface, x - 110, y - 20, alert->text, ClampByte(alert->alpha),
                            alert->color, 2.0f, gfx::kKeep);
    }
    game.platform.SetBlendMode(platform::BlendMode::Normal);
    if (alert->duration != 0 && age >= alert->duration) world.Alerts.DeleteCurrent();
  }
}

// The flash fades in from transparent and vanishes at its limit.
void DrawDamageFlash(Game& game, float dt) {
  World& world = game.world;
  Unit& player = world.Player;
  if (player.flashMode == 1) world.flashLimit = 100;
  if (player.flashMode == 2) world.flashLimit = 200;
  if (player.flashMode == 0) return;
  world.flashLevel += 127.5f * dt;
  if (world.flashLevel >= static_cast<float>(world.flashLimit)) {
    world.flashLevel = 0;
    player.flashMode = 0;
  }
  gfx::DrawGraphic(game.graphics, kRedScreen, 0, 0, RoundToByte(world.flashLevel));
}

}  // namespace kestrava::game
