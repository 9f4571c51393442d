#include "Preview.h"

#include <new>
#include <set>
#include <utility>

#include "Check.h"
#include "FileWatch.h"
#include "PreviewScreen.h"
#include "PreviewValues.h"
#include "ReadingRecorder.h"
#include "game/Game.h"
#include "game/MenuFlow.h"
#include "game/Timer.h"
#include "game/World.h"
#include "gfx/Graphic.h"
#include "gfx/Typeface.h"
#include "gui/Design.h"
#include "gui/Evaluation.h"
#include "gui/Resources.h"
#include "script/ScriptEngine.h"
#include "sound/SoundCatalogue.h"

namespace kestrava::design_tool {

namespace {

// Two designs live at once while a save loads: each takes the platform sound ids of its own
// range, so that a save that fails cannot replace a sound of the design on screen.
constexpr int kSoundRange = 1 << 16;

// One design loaded on the live platform, with a game context for the menu flow.
struct LoadedDesign {
  LoadedDesign(platform::Platform& platform, int firstSoundId)
      : platform(platform),
        graphics(platform),
        typefaces(platform),
        gui(platform, graphics, typefaces, engine),
        sounds(platform),
        game{platform, graphics, typefaces, sounds, timers, world} {
    gui.nextSoundId = firstSoundId;
    gui.fatalHandler = gui::RaiseFatalError;
    gui::RegisterGuiFunctions(gui);
    game.gui = &gui;
    game.setControlHidden = [this](int id, int hidden) { gui::SetControlHidden(gui, id, hidden); };
    game.drawControls = [this] { gui::DrawControls(gui, -1, 0, 0); };
    game.addMissionListEntry = [this](int index, const std::string& text) {
      gui::AddItem(gui, game::kMissionListControl, index, text);
    };
  }
  ~LoadedDesign() {
    for (const auto& [file, id] : gui.loadedSoundFiles) platform.FreeSound(id);
  }
  LoadedDesign(const LoadedDesign&) = delete;
  LoadedDesign& operator=(const LoadedDesign&) = delete;

  platform::Platform& platform;
  gfx::GraphicRegistry graphics;
  gfx::TypefaceRegistry typefaces;
  script::ScriptEngine engine;
  gui::Gui gui;
  sound::SoundCatalogue sounds;
  game::TimerList timers;
  game::World world;
  game::Game game;
  std::set<std::string> files;           // every file read while it loaded
  std::vector<ControlValue> pageValues;  // the menu controls' values when the page was built
  bool loopStopped = false;              // a script loop of it ran out of its budget
};

Finding StoppedLoopFinding() {
  Finding finding;
  finding.severity = Severity::Warning;
  finding.text = "a script loop ran " + std::to_string(gui::kLoopBudget) +
                 " rounds in one event or drawing and was stopped; the design never ends a loop (an Iteration "
                 "that keeps its Condition true, or a While whose condition stays true)";
  return finding;
}

Finding TooBigFinding(std::uintmax_t bytes) {
  Finding finding;
  finding.severity = Severity::Error;
  finding.text = "the design file has " + std::to_string(bytes) + " bytes; the preview loads designs of up to " +
                 std::to_string(kMaxPreviewBytes) +
                 " bytes, so that its window stays responsive (kestrava-design check loads any size)";
  return finding;
}

DesignCheck OutOfMemory() {
  DesignCheck check;
  check.readable = true;
  check.findings.push_back({Severity::Error, {}, {}, "the design needs more memory than there is"});
  return check;
}

}  // namespace

struct Preview::State {
  State(platform::Platform& platform, const PreviewOptions& options, std::ostream& errors)
      : platform(platform),
        recorder(platform),
        screen(platform),
        options(options),
        errors(errors),
        page(options.page) {}

  platform::Platform& platform;
  ReadingRecorder recorder;
  PreviewScreen screen;
  PreviewOptions options;
  std::ostream& errors;
  PreviewPage page;
  std::unique_ptr<LoadedDesign> live;
  int generation = 0;
  FileWatch watch;
  std::uint32_t lastLook = 0;
  std::vector<Finding> refused;  // of the last save, when the game would refuse it
  std::vector<Finding> overlay;
  bool quit = false;

  int NextSoundBase() const { return gui::kFirstGuiSoundId + (generation % 2 == 0 ? kSoundRange : 0); }

  void UpdateOverlay() {
    overlay = refused;
    if (live != nullptr && live->loopStopped) overlay.push_back(StoppedLoopFinding());
  }

  // Loads the saved design; it goes live when the game would accept it.
  void Load() {
    const std::string design = gui::PlatformPath(options.design);
    const std::uintmax_t bytes = platform::StampOf(design).size;
    if (bytes > kMaxPreviewBytes) {
      const Finding tooBig = TooBigFinding(bytes);
      PrintFinding(errors, options.design, tooBig);
      Refuse({tooBig}, {design});
      return;
    }
    recorder.TakeReadPaths();
    auto candidate = std::make_unique<LoadedDesign>(recorder, NextSoundBase());
    DesignCheck check;
    try {
      check = CheckDesign(candidate->gui, options.design);
    } catch (const std::bad_alloc&) {
      check = OutOfMemory();
    }
    candidate->files = recorder.TakeReadPaths();
    candidate->files.insert(design);
    for (const Finding& finding : check.findings) PrintFinding(errors, options.design, finding);
    if (!check.accepted) {
      Refuse(std::move(check.findings), candidate->files);
      return;
    }
    refused.clear();
    std::set<std::string> watched = candidate->files;
    GoLive(std::move(candidate));
    watch.Watch(watched);
    UpdateOverlay();
  }

  // The last good design stays live: its files are watched too.
  void Refuse(std::vector<Finding> findings, std::set<std::string> watched) {
    refused = std::move(findings);
    if (live != nullptr) watched.insert(live->files.begin(), live->files.end());
    watch.Watch(watched);
    UpdateOverlay();
  }

  void GoLive(std::unique_ptr<LoadedDesign> design) {
    CarriedValues carried;
    if (live != nullptr) carried = ChangedValues(live->gui, live->pageValues);
    live.reset();  // its sounds free before the next design takes their range
    live = std::move(design);
    ++generation;
    Build(carried);
  }

  void Build(const CarriedValues& carried) {
    Guarded([&] {
      BuildPage(live->game, page);
      live->pageValues = ReadMenuValues(live->gui);
      ApplyValues(live->gui, carried);
      // The controls under the mouse take their hover looks at once.
      platform::WindowEvent move;
      move.type = platform::WindowEventType::MouseMove;
      gui::ProcessGuiEvent(live->gui, move);
    });
    UpdateTitle();
  }

  void SwitchPage(PreviewPage next) {
    page = next;
    if (live == nullptr) {
      UpdateTitle();
      return;
    }
    Build(ChangedValues(live->gui, live->pageValues));
  }

  void UpdateTitle() {
    const std::size_t count = PreviewPages().size();
    platform.SetWindowTitle("kestrava-design preview: " + options.design + " - " + std::string(InfoOf(page).title) +
                            " (page " + std::to_string(static_cast<std::size_t>(page) + 1) + " of " +
                            std::to_string(count) + "; Tab, Down, Up: other pages)");
  }

  // Runs GUI work of the live design under the GUI's loop budget and notes when a loop ran out.
  template <typename Work>
  void Guarded(Work&& work) {
    script::ScriptEngine& engine = live->engine;
    const std::int64_t saved = engine.loopBudget;
    const std::uint64_t stoppedBefore = live->gui.stoppedLoops;
    engine.loopBudget = gui::kLoopBudget;
    work();
    const bool stopped = engine.loopBudget < 0 || live->gui.stoppedLoops != stoppedBefore;
    engine.loopBudget = saved;
    if (stopped && !live->loopStopped) {
      live->loopStopped = true;
      PrintFinding(errors, options.design, StoppedLoopFinding());
      UpdateOverlay();
    }
  }

  void LookAtFiles() {
    const std::uint32_t now = platform.ElapsedMilliseconds();
    if (now - lastLook < kWatchInterval) return;
    lastLook = now;
    if (watch.Changed()) Load();
  }

  void Draw() {
    platform.ClearScreen(0x000000);
    platform.BeginQuadPass();
    const bool loading = OverLoadingPicture(page);
    screen.DrawBackdrop(loading);
    if (live != nullptr) {
      // As the game draws: the menus add their light onto the background; the loading screen's
      // text is drawn plainly, before the menus start.
      if (!loading) platform.SetBlendMode(platform::BlendMode::Additive);
      Guarded([&] { gui::DrawControls(live->gui, -1, 0, 0); });
      platform.SetBlendMode(platform::BlendMode::Normal);
    }
    if (!overlay.empty()) screen.DrawFindings(Heading(), options.design, overlay);
    platform.EndQuadPass();
    platform.Present();
  }

  std::string Heading() const {
    if (refused.empty()) return "The design runs, but:";
    if (live == nullptr) return "The design does not load; the preview shows it once a save loads:";
    return "The last save does not load; the last good design stays on screen:";
  }

  void HandleEvent() {
    const platform::WindowEvent event = platform.NextWindowEvent();
    if (event.type == platform::WindowEventType::CloseRequest) {
      quit = true;
      return;
    }
    if (event.type == platform::WindowEventType::KeyDown) {
      // Tab, Down and Up are no editing keys of the GUI: they are the preview's own.
      if (event.key == platform::Key::Tab || event.key == platform::Key::Down) {
        SwitchPage(NextPage(page, 1));
        return;
      }
      if (event.key == platform::Key::Up) {
        SwitchPage(NextPage(page, -1));
        return;
      }
      if (event.key == platform::Key::Escape && (live == nullptr || live->gui.editControl == nullptr)) {
        quit = true;
        return;
      }
    }
    if (live == nullptr) return;
    // The menu flow does not act on the firings: the page stays what the keys chose.
    Guarded([&] { gui::ProcessGuiEvent(live->gui, event); });
  }
};

Preview::Preview(platform::Platform& platform, const PreviewOptions& options, std::ostream& errors)
    : state_(std::make_unique<State>(platform, options, errors)) {
  state_->lastLook = platform.ElapsedMilliseconds();
  // Stamped before it is read, so that a save during the first load is still seen.
  state_->watch.Watch({gui::PlatformPath(options.design)});
  state_->UpdateTitle();
  state_->Load();
}

Preview::~Preview() = default;

bool Preview::Frame() {
  state_->LookAtFiles();
  state_->Draw();
  state_->HandleEvent();
  return !state_->quit;
}

void Preview::ShowPage(PreviewPage page) { state_->SwitchPage(page); }

PreviewPage Preview::Page() const { return state_->page; }

gui::Gui* Preview::LiveGui() { return state_->live != nullptr ? &state_->live->gui : nullptr; }

const std::vector<Finding>& Preview::Overlay() const { return state_->overlay; }

int Preview::Generation() const { return state_->generation; }

}  // namespace kestrava::design_tool
