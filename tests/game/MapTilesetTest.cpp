// Maps with an external Tiled tileset, and the tileset we ship for the editor (map/tiles.tsx): the
// loader reads a map that names a .tsx as it reads one with the tileset inside, and opens no file
// but the map, whatever the map names; the .tsx names exactly the object codes the game acts on,
// each with the role the game gives it.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/Combat.h"
#include "game/Definitions.h"
#include "game/MapLoader.h"
#include "gui/XmlTree.h"
#include "platform/HeadlessPlatform.h"
#include "platform/TestPng.h"

namespace kestrava::game {
namespace {

// The headless platform, noting every file the game asks for.
class RecordingPlatform : public platform::HeadlessPlatform {
 public:
  std::optional<std::vector<std::uint8_t>> ReadFile(std::string_view path) override {
    asked.emplace_back(path);
    return HeadlessPlatform::ReadFile(path);
  }
  bool FileExists(std::string_view path) override {
    asked.emplace_back(path);
    return HeadlessPlatform::FileExists(path);
  }

  std::vector<std::string> asked;
};

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

constexpr int kSide = 8;

// A map of kSide x kSide tiles whose object layer holds `code` at (2, 3), with the tileset element given.
std::string MapWith(const std::string& tileset, int code) {
  std::string ground, objects;
  for (int i = 0; i < kSide * kSide; ++i) {
    const std::string comma = i + 1 < kSide * kSide ? "," : "";
    ground += std::to_string(1 + i % 13) + comma;
    objects += std::to_string(i == 3 * kSide + 2 ? code : 0) + comma;
  }
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.10\" orientation=\"orthogonal\" width=\"" +
         std::to_string(kSide) + "\" height=\"" + std::to_string(kSide) + "\" tilewidth=\"32\" tileheight=\"32\">\n " +
         tileset + "\n <layer id=\"1\" name=\"Ground\"><data encoding=\"csv\">" + ground +
         "</data></layer>\n <layer id=\"2\" name=\"Objects\"><data encoding=\"csv\">" + objects +
         "</data></layer>\n</map>\n";
}

class MapTilesetTest : public ::testing::Test {
 protected:
  MapTilesetTest() {
    platform.OpenWindow(1024, 768, "test");
    world.Missions.Add().map.file = "test.tmx";
    DefineEnemyTypes(game);
    for (int number : {83, 89, 92, 94, 95, 96, 98}) {
      const auto png = platform::testing::PngBytes(32, 32);
      gfx::CatchGraphic(graphics, number, png.data(), png.size());
    }
  }

  int Load(const std::string& document) {
    platform.AddFile("map/test.tmx", Bytes(document));
    platform.asked.clear();
    return LoadMapFile(game, "map/", "test.tmx");
  }

  Map& CurrentMap() { return world.CurrentMission()->map; }

  RecordingPlatform platform;
  gfx::GraphicRegistry graphics{platform};
  gfx::TypefaceRegistry typefaces{platform};
  sound::SoundCatalogue sounds{platform};
  TimerList timers;
  World world;
  Game game{platform, graphics, typefaces, sounds, timers, world};
};

TEST_F(MapTilesetTest, AMapNamingATsxLoadsAsOneWithTheTilesetInsideAndOpensNothingElse) {
  const std::string embedded =
      "<tileset firstgid=\"1\" name=\"tiles\" tilewidth=\"32\" tileheight=\"32\" tilecount=\"156\" columns=\"13\">"
      "<image source=\"tiles.png\" width=\"423\" height=\"396\"/></tileset>";
  ASSERT_EQ(Load(MapWith(embedded, kCodeHangar)), 1);
  const Map reference = CurrentMap();

  // The loader needs nothing of a tileset: the numbers are used as stored. So a tileset source is
  // never opened, wherever it points.
  for (const std::string source : {"tiles.tsx", "missing.tsx", "/etc/passwd", "../../outside.tsx", "sub/dir/t.tsx"}) {
    SCOPED_TRACE(source);
    ASSERT_EQ(Load(MapWith("<tileset firstgid=\"1\" source=\"" + source + "\"/>", kCodeHangar)), 1);
    EXPECT_EQ(CurrentMap().groundLayer, reference.groundLayer);
    EXPECT_EQ(CurrentMap().objectLayer, reference.objectLayer);
    EXPECT_EQ(CurrentMap().width, kSide);
    EXPECT_EQ(platform.asked, std::vector<std::string>{"map/test.tmx"});
  }
}

// What the game does with one object code, asked of the game itself.
struct CodeEffect {
  bool acts = false;  // anything at all is placed
  bool start = false, spawn = false, pickup = false, hangar = false, object = false;
};

// The tile roles of the shipped .tsx by object code (tile ID + 1, the map's first gid being 1).
std::map<int, std::string> ShippedRoles(platform::Platform& platform) {
  gui::XmlTree tree;
  EXPECT_TRUE(gui::LoadXmlTree(tree, platform, std::string(KESTRAVA_GAME_DIR) + "/map/tiles.tsx"));
  std::map<int, std::string> roles;
  for (const gui::XmlNode* tile : tree.children) {
    if (tile->name != "tile") continue;
    for (const gui::XmlNode* property : tile->children) {
      if (property->name != "properties") continue;
      for (const gui::XmlNode* entry : property->children) {
        if (entry->Attribute("name").value == "role") {
          roles[tile->Attribute("id").intValue + 1] = entry->Attribute("value").value;
        }
      }
    }
  }
  return roles;
}

TEST_F(MapTilesetTest, TheShippedTsxNamesEveryCodeTheGameActsOnWithItsRole) {
  const std::map<int, std::string> roles = ShippedRoles(platform);
  ASSERT_FALSE(roles.empty());
  for (int code = 1; code <= 156; ++code) {
    SCOPED_TRACE("code " + std::to_string(code));
    ASSERT_EQ(Load(MapWith("<tileset firstgid=\"1\" source=\"tiles.tsx\"/>", code)), 1);
    world.Player.x = world.Player.y = -1;
    world.Pickups.Clear();
    Mission& mission = *world.CurrentMission();
    mission.targetX = mission.targetY = -1;
    ResetWorld(game);
    CodeEffect effect;
    effect.start = world.Player.x == 2 * 32 && world.Player.y == 3 * 32;
    effect.spawn = world.Enemies.size() > 0;
    effect.pickup = world.Pickups.size() > 0;
    effect.hangar = mission.targetX == 3 * 32 && mission.targetY == 3 * 32;
    effect.object = world.WorldObjects.size() > 0;
    effect.acts = effect.start || effect.spawn || effect.pickup || effect.object;

    const auto found = roles.find(code);
    const std::string role = found == roles.end() ? "" : found->second;
    EXPECT_EQ(!role.empty(), effect.acts || IsWallCode(code));
    EXPECT_EQ(role == "wall", IsWallCode(code));
    EXPECT_EQ(role == "start", effect.start);
    EXPECT_EQ(role == "spawn", effect.spawn);
    EXPECT_EQ(role == "pickup", effect.pickup);
    EXPECT_EQ(role == "hangar", effect.hangar);
    if (role == "object") {
      EXPECT_TRUE(effect.object && !IsWallCode(code));
    }
  }
}

}  // namespace
}  // namespace kestrava::game
