#include "game/MapLoader.h"

#include "game/Constructors.h"
#include "game/MathHelpers.h"
#include "game/Particles.h"
#include "gui/XmlTree.h"

namespace kestrava::game {

namespace {

std::string WithoutLineBreaks(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (char c : text) {
    if (c != '\n' && c != '\r') result.push_back(c);
  }
  return result;
}

std::vector<std::string_view> SplitFields(std::string_view text) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  while (true) {
    std::size_t comma = text.find(',', start);
    if (comma == std::string_view::npos) {
      fields.push_back(text.substr(start));
      return fields;
    }
    fields.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
}

// The object placed one tile right of its cell, as the map's decor codes are.
void AddDecor(Game& game, int code, int graphic, int kind, int x, int y) {
  AddGameObject(game, game.world.WorldObjects, code, graphic, x, y, 1, 90, kind, kNone, static_cast<int>(game.Now()),
                kNone, 255);
}

void AddPickup(Game& game, int code, int graphic, int kind, int column, int row) {
  AddGameObject(game, game.world.Pickups, code, graphic, column * kTileSize, row * kTileSize, 1, 90, kind, kNone,
                static_cast<int>(game.Now()), kNone, 255);
}

void PlacePlayer(World& world, int column, int row) {
  world.Player.x = static_cast<float>(column * kTileSize);
  world.Player.y = static_cast<float>(row * kTileSize);
  world.Player.spawnColumn = static_cast<float>(column);
  world.Player.spawnRow = static_cast<float>(row);
  world.Camera.offsetX = static_cast<float>(column * kTileSize);
  world.Camera.offsetY = static_cast<float>(row * kTileSize);
  world.PointerX = RoundHalfEven(world.Camera.offsetX + world.Player.x);
  world.PointerY = RoundHalfEven(world.Camera.offsetY + world.Player.y);
}

int EnemiesPerSpawnPoint(int difficulty) {
  if (difficulty == kMedium) return 3;
  if (difficulty == kHard) return 5;
  return 1;
}

void PlaceCode(Game& game, Mission& mission, int code, int column, int row, int placePlayer) {
  const int x = column * kTileSize + kTileSize;
  const int y = row * kTileSize;
  switch (code) {
    case kCodePlayerStart:
      if (placePlayer != 0) PlacePlayer(game.world, column, row);
      break;
    case kCodeEnemySpawn: {
      const Unit& type = game.world.EnemyTypes["ENEMY1"];
      for (int i = EnemiesPerSpawnPoint(game.world.Difficulty); i > 0; --i) SpawnEnemy(game, type, column, row);
      break;
    }
    case kCodeHangar:
      AddDecor(game, code, 98, 1, x, y);
      mission.targetX = static_cast<float>(x);
      mission.targetY = static_cast<float>(y);
      break;
    case kCodeMarker:
      AddDecor(game, code, 1, 1, x, y);
      break;
    case 110:
      AddDecor(game, code, 83, 7, x, y);
      break;
    case 21:
      AddDecor(game, code, 92, 9, x, y);
      break;
    case 8:
      AddDecor(game, code, 89, 9, x, y);
      break;
    case 84:
      AddDecor(game, code, 96, 2, x + kTileSize, y);
      break;
    case kCodeHitPointPickup:
      AddPickup(game, code, 95, 3, column, row);
      break;
    case kCodeEnergyPickup:
      AddPickup(game, code, 94, 2, column, row);
      break;
    default:
      break;
  }
}

}  // namespace

std::vector<std::vector<int>> ReadLayer(Game& game, std::string_view text, int width, int height) {
  std::vector<std::vector<int>> layer(static_cast<std::size_t>(width) + 1,
                                      std::vector<int>(static_cast<std::size_t>(height) + 1, 0));
  const std::string joined = WithoutLineBreaks(text);
  const std::vector<std::string_view> fields = SplitFields(joined);
  const long long cells = static_cast<long long>(width) * height;
  for (long long i = 0; i < cells; ++i) {
    int value =
        static_cast<std::size_t>(i) < fields.size() ? gui::ReadIntValue(fields[static_cast<std::size_t>(i)]) : 0;
    layer[static_cast<std::size_t>(i % width)][static_cast<std::size_t>(i / width)] = value;
    // Keeps the window responsive while a large map loads.
    game.platform.NextWindowEvent();
  }
  return layer;
}

int LoadMapFile(Game& game, const std::string& path, const std::string& file) {
  Mission* mission = game.world.CurrentMission();
  if (mission == nullptr) return 0;
  gui::XmlTree tree;
  if (!gui::LoadXmlTree(tree, game.platform, path + file)) return 0;
  if (tree.Path("/map/layer/data").Attribute("encoding").value != "csv") return 0;

  const gui::XmlNode& root = tree.Path("/map");
  // A size written beyond the int range would wrap to a small, plausible one.
  const std::optional<int> readWidth = gui::ReadIntValueInRange(root.Attribute("width").value);
  const std::optional<int> readHeight = gui::ReadIntValueInRange(root.Attribute("height").value);
  if (!readWidth || !readHeight) return 0;
  const int width = *readWidth;
  const int height = *readHeight;
  if (width < 0 || height < 0 || width > kMaxMapSide || height > kMaxMapSide) return 0;

  Map& map = mission->map;
  map.width = width;
  map.height = height;
  map.tileWidth = root.Attribute("tilewidth").intValue;
  map.tileHeight = root.Attribute("tileheight").intValue;
  map.groundLayer = ReadLayer(game, tree.Path("/map/layer/data").text, width, height);
  map.objectLayer = ReadLayer(game, tree.Path("/map/layer[2]/data").text, width, height);
  return 1;
}

void PlaceMapObjects(Game& game, int columns, int rows, int placePlayer) {
  Mission* mission = game.world.CurrentMission();
  if (mission == nullptr) return;
  for (int column = 0; column < columns; ++column) {
    for (int row = 0; row < rows; ++row) {
      int code = LayerAt(mission->map.objectLayer, column, row);
      if (code > 0) PlaceCode(game, *mission, code, column, row, placePlayer);
    }
  }
}

void ClearWorld(Game& game) {
  World& world = game.world;
  world.Enemies.Clear();
  world.EnemyShots.Clear();
  world.PlayerShots.Clear();
  game.timers.Clear();
  world.PickupTexts.Clear();
  world.CombatTexts.Clear();
  world.WorldObjects.Clear();
  ClearParticles(game);
}

void ResetWorld(Game& game) {
  ClearWorld(game);
  PlaceMapObjects(game, kMapSize, kMapSize, 1);
  Unit& player = game.world.Player;
  player.graphic = 2;
  player.weapon.icon = 51;
  player.color = kNone;
  player.lives = 1;
  player.energy = 50;
  player.maxEnergy = 50;
  player.hp = 100;
  player.maxHp = 100;
  player.level = 1;
  player.experience = 0;
  player.moveState = 2;
  player.imageWidth = 28;
  player.imageHeight = 22;
  player.size = 30;
}

}  // namespace kestrava::game
