// kestrava-design preview in the game's window: a designer saves the design (the caption colour
// changes), and the preview, looking at the files every kWatchInterval and drawing at 60 frames a
// second, presents the first frame of the new design.
//
//   PreviewReload_Game      the save -> the first frame of the new design, as the designer waits
//                           for it: the look at the files, the check, the page, the frame pacing
//   PreviewReload_Baseline  the least that work can be: the design loaded, the main menu
//                           created and shown, one frame drawn and presented at once
//   PreviewIdle_Game        the processor time the window takes in ten seconds at rest, and
//                           that as a fraction of one core (idle_core)
//
// Goals: every reload under 100 ms; at rest, at most 5 % of a core (the labels say whether).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "Preview.h"
#include "game/MenuFlow.h"
#include "gfx/Graphic.h"
#include "gfx/Typeface.h"
#include "gui/Gui.h"
#include "platform/SdlPlatform.h"
#include "script/ScriptEngine.h"

namespace {

using namespace kestrava;

constexpr double kGoalMilliseconds = 100;
const std::string kOurDesign = KESTRAVA_GAME_DIR "/Gfx/Controls.xml";

// The game's window, opened once; nullptr when there is none.
platform::SdlPlatform* Window() {
  static std::unique_ptr<platform::SdlPlatform> window = [] {
    if (std::getenv("DISPLAY") == nullptr) setenv("SDL_VIDEODRIVER", "dummy", 0);
    auto made = std::make_unique<platform::SdlPlatform>();
    const bool open = made->InitSprites() && made->InitSound() && made->InitQuads() && made->InitKeyboard() &&
                      made->InitMouse() && made->OpenWindow(1024, 768, "bench_design") && made->OpenScreen();
    if (!open) return std::unique_ptr<platform::SdlPlatform>();
    made->SetFilter(platform::Filter::Linear);
    return made;
  }();
  return window.get();
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A copy of our design beside it, saved in turn with two caption colours.
class SavedDesign {
 public:
  SavedDesign() : path_(KESTRAVA_GAME_DIR "/Gfx/preview-bench-" + std::to_string(getpid()) + ".xml") {
    const std::string ours = ReadText(kOurDesign);
    texts_[0] = ours;
    texts_[1] = ours;
    const std::string from = "ColorCaption.i = $FFF4DC";
    const std::size_t at = ours.find(from);
    if (at != std::string::npos) texts_[1].replace(at, from.size(), "ColorCaption.i = $38F2FF");
    Save();
  }
  ~SavedDesign() { std::filesystem::remove(path_); }

  // Each save gets a modification time of its own, as saves seconds apart have.
  void Save() {
    std::ofstream(path_, std::ios::binary | std::ios::trunc) << texts_[saves_ % 2];
    std::filesystem::last_write_time(path_,
                                     std::filesystem::file_time_type::clock::now() + std::chrono::seconds(++saves_));
  }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  std::string texts_[2];
  int saves_ = 0;
};

void PreviewReload_Game(benchmark::State& state) {
  if (Window() == nullptr) return state.SkipWithError("no window");
  platform::SdlPlatform& window = *Window();
  window.SetFrameCap(60);
  SavedDesign design;
  std::ostringstream findings;
  design_tool::Preview preview(window, {design.Path(), design_tool::PreviewPage::MainMenu}, findings);
  for (int i = 0; i < 10; ++i) preview.Frame();
  double worst = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const int generation = preview.Generation();
    design.Save();
    while (preview.Generation() == generation) {
      preview.Frame();
      preview.Pace();
    }
    worst =
        std::max(worst, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  if (!findings.str().empty()) state.SkipWithError(("the design has findings: " + findings.str()).c_str());
  state.counters["worst_ms"] = worst;
  state.SetLabel(worst < kGoalMilliseconds ? "every reload under 100 ms" : "MISSED: a reload took 100 ms or more");
}
BENCHMARK(PreviewReload_Game)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(40);

// The preview at rest: our design on the main menu, nothing moved, saved or touched, for ten
// seconds. The time is the processor time it used in them (all its threads); idle_core is that
// as a fraction of one core.
void PreviewIdle_Game(benchmark::State& state) {
  if (Window() == nullptr) return state.SkipWithError("no window");
  platform::SdlPlatform& window = *Window();
  window.SetFrameCap(design_tool::kPreviewFramesPerSecond);
  SavedDesign design;
  std::ostringstream findings;
  design_tool::Preview preview(window, {design.Path(), design_tool::PreviewPage::MainMenu}, findings);
  // The first frames, and the effects that start when the controls are shown, come to rest.
  for (int i = 0; i < 60; ++i) {
    preview.Frame();
    preview.Pace();
  }
  constexpr double kRestSeconds = 10;
  double fraction = 0;
  for (auto _ : state) {
    const std::clock_t used = std::clock();
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < kRestSeconds) {
      preview.Frame();
      preview.Pace();
    }
    const double cpu = static_cast<double>(std::clock() - used) / CLOCKS_PER_SEC;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    fraction = cpu / wall;
    state.SetIterationTime(cpu);
  }
  if (!findings.str().empty()) state.SkipWithError(("the design has findings: " + findings.str()).c_str());
  state.counters["idle_core"] = fraction;
  state.SetLabel("processor time in 10 s at rest; idle_core <= 0.05");
}
BENCHMARK(PreviewIdle_Game)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

void PreviewReload_Baseline(benchmark::State& state) {
  if (Window() == nullptr) return state.SkipWithError("no window");
  platform::SdlPlatform& window = *Window();
  window.SetFrameCap(0);
  for (auto _ : state) {
    gfx::GraphicRegistry graphics(window);
    gfx::TypefaceRegistry typefaces(window);
    script::ScriptEngine engine;
    gui::Gui gui(window, graphics, typefaces, engine);
    gui::RegisterGuiFunctions(gui);
    gui::LoadDesign(gui, kOurDesign);
    for (const game::MenuControl& row : game::MenuControls()) {
      gui::CreateControl(gui, row.number, row.type, row.arguments);
    }
    gui::SetControlHidden(gui, -1, 1);
    for (int control : game::MainMenuControls()) gui::SetControlHidden(gui, control, 0);
    window.ClearScreen(0);
    window.BeginQuadPass();
    window.SetBlendMode(platform::BlendMode::Additive);
    gui::DrawControls(gui, -1, 0, 0);
    window.SetBlendMode(platform::BlendMode::Normal);
    window.EndQuadPass();
    window.PresentNow();
    for (const auto& [file, id] : gui.loadedSoundFiles) window.FreeSound(id);
  }
}
BENCHMARK(PreviewReload_Baseline)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
