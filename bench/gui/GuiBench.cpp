// The GUI over the game's own design: one frame of event dispatch and drawing with all 22 menu
// controls shown and the mouse moving over them, against a hand-written submission of the same
// quads; and loading the design with every script compiled.
//
//   GuiFrame_Game       ProcessGuiEvent (a mouse move) + DrawControls, per frame
//   GuiFrame_Baseline   the quads that frame draws, written and submitted by plain C++
//   DesignLoad_Game     LoadDesign of Gfx/Controls.xml: XML, pictures, typefaces, sounds, scripts
//   BigDesignLoad_Game/N      a design of our control types copied N times under new names, loaded
//   BigDesignLoad_Baseline/N  the same text read into the XML tree alone: what is left to the
//                             loader is the ratio's excess over 1
//
// Counters: script evaluations, quads and allocations per frame.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/MenuFlow.h"
#include "gfx/Graphic.h"
#include "gfx/Typeface.h"
#include "gui/Gui.h"
#include "platform/HeadlessPlatform.h"
#include "script/ScriptEngine.h"
#include "support/AllocationCount.h"

namespace {

using namespace kestrava;

constexpr const char* kDesign = KESTRAVA_GAME_DIR "/Gfx/Controls.xml";

// The headless platform without its sound bookkeeping, which records every play: the hover and
// click sounds the design starts would otherwise count as the GUI's allocations.
class BenchPlatform : public platform::HeadlessPlatform {
 public:
  platform::ChannelHandle PlaySound(int, int) override { return 1; }
  void SetChannelVolume(platform::ChannelHandle, int) override {}
  void SetChannelPan(platform::ChannelHandle, int) override {}
};

struct GuiSetUp {
  GuiSetUp() : graphics(platform), typefaces(platform), gui(platform, graphics, typefaces, engine) {
    gui::RegisterGuiFunctions(gui);
  }

  BenchPlatform platform;
  gfx::GraphicRegistry graphics;
  gfx::TypefaceRegistry typefaces;
  script::ScriptEngine engine;
  gui::Gui gui;
};

// The menus of the game, every one shown, with the three missions in the list.
std::unique_ptr<GuiSetUp> MenuScreen() {
  auto setUp = std::make_unique<GuiSetUp>();
  gui::LoadDesign(setUp->gui, kDesign);
  for (const game::MenuControl& row : game::MenuControls()) {
    gui::CreateControl(setUp->gui, row.number, row.type, row.arguments);
  }
  for (const char* mission : {"'Mission 1'", "'Mission 2'", "'Mission 3'"}) {
    gui::AddItem(setUp->gui, game::kMissionListControl, -1, mission);
  }
  gui::SetItemDisabled(setUp->gui, game::kMissionListControl, 2, 1);
  gui::SetControlHidden(setUp->gui, -1, 0);
  return setUp;
}

// A loop over the menus, through buttons, sliders, the list and the gaps between them.
std::array<std::pair<int, int>, 96> MousePath() {
  std::array<std::pair<int, int>, 96> path{};
  for (std::size_t i = 0; i < path.size(); ++i) {
    const double t = 2 * M_PI * static_cast<double>(i) / static_cast<double>(path.size());
    path[i] = {static_cast<int>(580 + 260 * std::cos(t)), static_cast<int>(530 + 200 * std::sin(3 * t))};
  }
  return path;
}

// One frame as the game has it: the frame's window event, then the drawing, presented (which
// keeps the platform's record of the frame without allocating).
void GuiFrame(GuiSetUp& setUp, std::pair<int, int> mouse) {
  setUp.platform.SetMousePosition(mouse.first, mouse.second);
  platform::WindowEvent event;
  event.type = platform::WindowEventType::MouseMove;
  gui::ProcessGuiEvent(setUp.gui, event);
  gui::DrawControls(setUp.gui, -1, 0, 0);
  setUp.platform.PresentNow();
}

void GuiFrame_Game(benchmark::State& state) {
  auto setUp = MenuScreen();
  const auto path = MousePath();
  std::size_t step = 0;
  // One lap first, so that every container has reached its size.
  for (const auto& mouse : path) GuiFrame(*setUp, mouse);
  const std::uint64_t evaluations = setUp->gui.scriptEvaluations;
  std::size_t quads = 0;
  {
    kestrava::bench::AllocationCounter allocations(state);
    for (auto _ : state) {
      GuiFrame(*setUp, path[step]);
      quads += setUp->platform.PresentedFrame().size();
      step = (step + 1) % path.size();
    }
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["evaluations"] = static_cast<double>(setUp->gui.scriptEvaluations - evaluations) / frames;
  state.counters["quads"] = static_cast<double>(quads) / frames;
}
BENCHMARK(GuiFrame_Game);

// The same quads, positioned by hand: each step of the mouse's path replays the quads the GUI
// drew there (corners written, then submitted), with one rectangle test per control for the
// mouse.
void GuiFrame_Baseline(benchmark::State& state) {
  auto setUp = MenuScreen();
  const auto path = MousePath();
  for (const auto& mouse : path) GuiFrame(*setUp, mouse);
  std::vector<std::vector<platform::HeadlessPlatform::DrawnQuad>> frames;
  for (const auto& mouse : path) {
    GuiFrame(*setUp, mouse);
    frames.push_back(setUp->platform.PresentedFrame());
  }
  std::array<std::array<int, 4>, 22> rectangles{};
  for (std::size_t i = 0; i < rectangles.size(); ++i) {
    rectangles[i] = {340 + static_cast<int>(i) * 20, 350 + static_cast<int>(i) * 15, 180, 60};
  }
  std::size_t step = 0, quads = 0;
  {
    kestrava::bench::AllocationCounter allocations(state);
    for (auto _ : state) {
      const auto [mouseX, mouseY] = path[step];
      int inside = 0;
      for (const auto& r : rectangles) {
        inside += r[0] <= mouseX && mouseX < r[0] + r[2] && r[1] <= mouseY && mouseY < r[1] + r[3];
      }
      benchmark::DoNotOptimize(inside);
      for (const auto& quad : frames[step]) {
        setUp->platform.Corners(quad.quad) = quad.corners;
        setUp->platform.DrawQuad(quad.quad, quad.offsetX, quad.offsetY, quad.alpha);
      }
      setUp->platform.PresentNow();
      quads += frames[step].size();
      step = (step + 1) % path.size();
    }
  }
  state.counters["quads"] = static_cast<double>(quads) / static_cast<double>(state.iterations());
}
BENCHMARK(GuiFrame_Baseline);

void DesignLoad_Game(benchmark::State& state) {
  for (auto _ : state) {
    GuiSetUp setUp;
    gui::LoadDesign(setUp.gui, kDesign);
    benchmark::DoNotOptimize(setUp.gui.controlTypes.size());
  }
}
BENCHMARK(DesignLoad_Game)->Unit(benchmark::kMillisecond);

// Our design with its control types copied `copies` times, each copy's names suffixed.
std::string BigDesign(int copies) {
  std::ifstream in(kDesign, std::ios::binary);
  std::ostringstream read;
  read << in.rdbuf();
  const std::string ours = read.str();
  const std::size_t first = ours.find("<ControlType ");
  const std::size_t end = ours.rfind("</GUI>");
  const std::string types = ours.substr(first, end - first);
  std::string big = ours.substr(0, end);
  const std::string start = "<ControlType Name=\"";
  for (int copy = 0; copy < copies; ++copy) {
    std::string renamed = types;
    for (std::size_t at = renamed.find(start); at != std::string::npos; at = renamed.find(start, at + 1)) {
      renamed.insert(renamed.find('"', at + start.size()), "_" + std::to_string(copy));
    }
    big += renamed;
  }
  return big + ours.substr(end);
}

void BigDesignLoad_Game(benchmark::State& state) {
  const std::string design = BigDesign(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    GuiSetUp setUp;
    gui::LoadDesignFromMemory(setUp.gui, kDesign, design);
    benchmark::DoNotOptimize(setUp.gui.controlTypes.size());
  }
}
BENCHMARK(BigDesignLoad_Game)->Arg(500)->Unit(benchmark::kMillisecond);

void BigDesignLoad_Baseline(benchmark::State& state) {
  const std::string design = BigDesign(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    gui::XmlTree tree;
    gui::LoadXmlTree(tree, design);
    benchmark::DoNotOptimize(tree.children.size());
  }
}
BENCHMARK(BigDesignLoad_Baseline)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
