// Feeds arbitrary bytes to the XML tree reader and, as a TMX file, to the map loader and the
// object placement of a world reset.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/Definitions.h"
#include "game/Game.h"
#include "game/MapLoader.h"
#include "gui/XmlTree.h"
#include "platform/HeadlessPlatform.h"

namespace {

using namespace kestrava;

// Touches every record so that a broken reference shows up under the sanitizers.
std::size_t Walk(const gui::XmlNode& node) {
  std::size_t total = node.name.size() + node.text.size();
  for (const gui::XmlAttribute* attribute : node.attributes) total += attribute->value.size() + attribute->name.size();
  for (const gui::XmlNode* child : node.children) total += Walk(*child);
  return total;
}

// A mission to lend to each input's world: its map grid (81 x 81 named cells) takes longer to
// make, copy and free than most inputs take to load. Loading and resetting never name a cell, so
// the grid stays as made; the rest of the mission is put back as made after each input.
game::Mission& SpareMission() {
  static game::Mission spare;
  return spare;
}
const game::Mission& FreshMissionWithoutGrid() {
  static const game::Mission fresh = [] {
    game::Mission made;
    made.map.cells.clear();
    return made;
  }();
  return fresh;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  gui::XmlTree tree;
  if (gui::LoadXmlTree(tree, text)) {
    volatile std::size_t sink = Walk(tree);
    for (const auto& [path, node] : tree.pathMap) sink = sink + path.size() + node->name.size();
    (void)tree.Path("/map/layer[2]/data").Attribute("encoding").intValue;
  }

  platform::HeadlessPlatform platform;
  gfx::GraphicRegistry graphics{platform};
  gfx::TypefaceRegistry typefaces{platform};
  sound::SoundCatalogue sounds{platform};
  game::TimerList timers;
  game::World world;
  game::Game game{platform, graphics, typefaces, sounds, timers, world};
  game::DefineEnemyTypes(game);
  world.Difficulty = game::kHard;
  game::Mission& lent = world.Missions.Add(std::move(SpareMission()));
  platform.AddFile("map/fuzz.tmx", std::vector<std::uint8_t>(data, data + size));
  if (game::LoadMapFile(game, "map/", "fuzz.tmx") == 1) game::ResetWorld(game);
  std::vector<std::vector<game::MapCell>> grid = std::move(lent.map.cells);
  SpareMission() = FreshMissionWithoutGrid();
  SpareMission().map.cells = std::move(grid);
  return 0;
}
