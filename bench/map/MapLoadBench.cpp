// Load time of a mission map: the whole LoadMapFile (XML tree, both layers, one window event per
// cell) against the XML parsing alone (its baseline), and the object placement of a world reset. Reads the
// game's own map when the build has written it, else a generated 80 x 80 map with the same codes.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "game/Definitions.h"
#include "game/Game.h"
#include "game/MapLoader.h"
#include "gui/XmlTree.h"
#include "platform/Files.h"
#include "platform/HeadlessPlatform.h"

namespace {

using namespace kestrava;

// Builds an 80 x 80 map as XML with two CSV layers. The ground layer cycles through codes 1 to 40.
// The object layer has a border of 21, scattered 66 and 77 cells, and one 86 cell.
std::string GeneratedMap() {
  auto layer = [](auto code) {
    std::string text = "\n";
    for (int row = 0; row < 80; ++row) {
      for (int column = 0; column < 80; ++column) {
        text += std::to_string(code(column, row));
        // A comma follows every cell but the very last one (column 79, row 79), so rows join into
        // one comma-separated list with a newline after each row.
        if (row != 79 || column != 79) text += ',';
      }
      text += '\n';
    }
    return text;
  };
  // For example, column 2, row 1 gives 1 + (14 + 3) % 40 = 18.
  std::string ground = layer([](int column, int row) { return 1 + (column * 7 + row * 3) % 40; });
  std::string objects = layer([](int column, int row) {
    // The checks run in order, so the border wins over the patterns below. Column 5, row 5 gives
    // 66; column 40, row 40 matches neither pattern and gives 86.
    if (column == 0 || row == 0 || column == 79 || row == 79) return 21;
    if (column % 13 == 5 && row % 11 == 5) return 66;
    if (column % 17 == 3 && row % 19 == 7) return 77;
    if (column == 40 && row == 40) return 86;
    return 0;
  });
  return "<?xml version=\"1.0\"?><map width=\"80\" height=\"80\" tilewidth=\"32\" tileheight=\"32\">"
         "<tileset firstgid=\"1\"/><layer name=\"ground\"><data encoding=\"csv\">" +
         ground + "</data></layer><layer name=\"objects\"><data encoding=\"csv\">" + objects + "</data></layer></map>";
}

const std::vector<std::uint8_t>& MapBytes() {
  // Built once and shared by every benchmark, so all of them parse the same bytes: the game's file
  // when ReadWholeFile returns one, else the generated map.
  static const std::vector<std::uint8_t> bytes = [] {
    auto real = platform::ReadWholeFile(KESTRAVA_GAME_DIR "/map/map1.tmx");
    if (real) return *real;
    std::string generated = GeneratedMap();
    return std::vector<std::uint8_t>(generated.begin(), generated.end());
  }();
  return bytes;
}

struct Context {
  platform::HeadlessPlatform platform;
  gfx::GraphicRegistry graphics{platform};
  gfx::TypefaceRegistry typefaces{platform};
  sound::SoundCatalogue sounds{platform};
  game::TimerList timers;
  game::World world;
  game::Game game{platform, graphics, typefaces, sounds, timers, world};

  Context() {
    // Registered under the path that LoadMapFile is given below ("map/" + "map1.tmx"), with one
    // mission already in the world.
    platform.AddFile("map/map1.tmx", MapBytes());
    world.Missions.Add();
    game::DefineEnemyTypes(game);
  }
};

void LoadMap_Baseline(benchmark::State& state) {
  const auto& bytes = MapBytes();
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  for (auto _ : state) {
    gui::XmlTree tree;
    benchmark::DoNotOptimize(gui::LoadXmlTree(tree, text));
  }
  // The rate uses the same byte count as LoadMap_Game, so the two throughputs can be compared
  // directly.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(LoadMap_Baseline);

void LoadMap_Game(benchmark::State& state) {
  Context context;
  for (auto _ : state) {
    // Any result other than 1 marks the run as an error.
    if (game::LoadMapFile(context.game, "map/", "map1.tmx") != 1) state.SkipWithError("map rejected");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(MapBytes().size()));
}
BENCHMARK(LoadMap_Game);

void ResetWorld_Game(benchmark::State& state) {
  Context context;
  game::LoadMapFile(context.game, "map/", "map1.tmx");
  for (auto _ : state) {
    // Pickups are cleared before each reset, so every reset starts from an empty pickup list.
    context.world.Pickups.Clear();
    game::ResetWorld(context.game);
  }
}
BENCHMARK(ResetWorld_Game);

}  // namespace
