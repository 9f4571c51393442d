#include "Preview.h"

#include <chrono>
#include <new>
#include <thread>
#include <set>
#include <utility>

#include "Check.h"
#include "FileWatch.h"
#include "PreviewScreen.h"
#include "PreviewValues.h"
#include "ReadingRecorder.h"
#include "game/Game.h"
#include "game/Hud.h"
#include "game/Records.h"
#include "game/MenuFlow.h"
#include "game/Timer.h"
#include "game/World.h"
#include "gfx/Graphic.h"
#include "gfx/Typeface.h"
#include "gui/Design.h"
#include "gui/Evaluation.h"
#include "gui/Resources.h"
#include "platform/EmbeddedFiles.h"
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
    // The game's own typeface of the title caption, which it draws over the menus.
    const platform::EmbeddedFile* caption =
        platform::FindEmbeddedFile("typeface-" + std::to_string(game::kCaptionTypeface) + ".bin");
    if (caption != nullptr) gfx::CatchTypeface(typefaces, game::kCaptionTypeface, caption->bytes);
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
  std::set<VariableKey> typed;           // the text variables the player typed into
  bool loopStopped = false;              // a script loop of it ran out of its budget
  gui::DesignLocation stoppedLoop;       // where the program of that loop is written, when known
};

// Whether a control that is shown has an effect running; its look changes from frame to frame.
bool EffectRunning(const gui::ControlList& list) {
  for (const auto& control : list.controls) {
    if (control->hidden != 0) continue;
    if (control->effect != nullptr) return true;
    if (control->children != nullptr && EffectRunning(*control->children)) return true;
    if (control->items != nullptr && EffectRunning(*control->items)) return true;
  }
  return false;
}

Finding StoppedLoopFinding(const gui::DesignLocation& where) {
  Finding finding;
  finding.severity = Severity::Warning;
  finding.position = where.position;
  finding.path = where.path;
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
  std::vector<Finding> refused;   // of the last save, when the game would refuse it
  std::vector<Finding> warnings;  // of the design on screen, which the game accepts
  std::vector<Finding> overlay;
  bool quit = false;
  // The window shows the last frame until something may look different: an event, a save, a
  // page, an effect that runs, a design that reads the clock while it draws (a blinking cursor).
  bool redraw = true;
  std::uint32_t lastDrawn = 0;
  int framesDrawn = 0;

  int NextSoundBase() const { return gui::kFirstGuiSoundId + (generation % 2 == 0 ? kSoundRange : 0); }

  void UpdateOverlay() {
    redraw = true;
    overlay = refused.empty() ? warnings : refused;
    if (live != nullptr && live->loopStopped) overlay.push_back(StoppedLoopFinding(live->stoppedLoop));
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
    if (!check.accepted && watch.Moved()) {
      // Saved again while it loaded: judged once the files have settled.
      watch.Watch(WithLiveFiles(candidate->files));
      return;
    }
    for (const Finding& finding : check.findings) PrintFinding(errors, options.design, finding);
    if (!check.accepted) {
      Refuse(std::move(check.findings), candidate->files);
      return;
    }
    refused.clear();
    warnings = std::move(check.findings);
    std::set<std::string> watched = candidate->files;
    GoLive(std::move(candidate));
    watch.Watch(watched);
    UpdateOverlay();
  }

  // The last good design stays live: its files are watched too.
  void Refuse(std::vector<Finding> findings, const std::set<std::string>& watched) {
    refused = std::move(findings);
    watch.Watch(WithLiveFiles(watched));
    UpdateOverlay();
  }

  std::set<std::string> WithLiveFiles(std::set<std::string> files) const {
    if (live != nullptr) files.insert(live->files.begin(), live->files.end());
    return files;
  }

  void GoLive(std::unique_ptr<LoadedDesign> design) {
    CarriedValues carried;
    if (live != nullptr) carried = ChangedValues(live->gui, live->pageValues, live->typed);
    live.reset();  // its sounds free before the next design takes their range
    live = std::move(design);
    ++generation;
    Build(carried);
  }

  void Build(const CarriedValues& carried) {
    redraw = true;
    Guarded([&] {
      BuildPage(live->game, page);
      live->pageValues = ReadMenuValues(live->gui);
      ApplyValues(live->gui, carried);
      live->typed = carried.typed;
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
    Build(ChangedValues(live->gui, live->pageValues, live->typed));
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
      const auto where = live->gui.programLocations.find(live->gui.stoppedProgram);
      if (where != live->gui.programLocations.end()) live->stoppedLoop = where->second;
      PrintFinding(errors, options.design, StoppedLoopFinding(live->stoppedLoop));
      UpdateOverlay();
    }
  }

  void LookAtFiles() {
    const std::uint32_t now = platform.ElapsedMilliseconds();
    if (now - lastLook < (watch.Pending() ? kSettleInterval : kWatchInterval)) return;
    lastLook = now;
    if (watch.Settled()) Load();
  }

  // Draws and presents the frame when it may differ from the one on screen (and once in a while
  // regardless, as a window that was covered may need it); true when it did.
  bool Draw() {
    const std::uint32_t now = platform.ElapsedMilliseconds();
    if (!redraw && now - lastDrawn < kRestingFrameInterval) return false;
    lastDrawn = now;
    const std::uint64_t clockReads = recorder.ClockReads();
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
      if (!loading) game::DrawTitleCaption(live->game);
    }
    if (!overlay.empty()) screen.DrawFindings(Heading(), options.design, overlay);
    platform.EndQuadPass();
    redraw = recorder.ClockReads() != clockReads;
    platform.Present();
    ++framesDrawn;
    return true;
  }

  std::string Heading() const {
    if (refused.empty()) return "The design runs, but:";
    if (live == nullptr) return "The design does not load; the preview shows it once a save loads:";
    return "The last save does not load; the last good design stays on screen:";
  }

  void HandleEvent() {
    const platform::WindowEvent event = platform.NextWindowEvent();
    if (event.type != platform::WindowEventType::None) redraw = true;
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
    // Effects step as events are processed: the frame of the step that ends one is drawn too.
    const bool animating = EffectRunning(live->gui.rootList);
    Guarded([&] { gui::ProcessGuiEvent(live->gui, event); });
    NoteTypedText(live->gui, live->typed);
    if (animating || EffectRunning(live->gui.rootList) || live->gui.editControl != nullptr) redraw = true;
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
  drew_ = state_->Draw();
  state_->HandleEvent();
  return !state_->quit;
}

int Preview::FramesDrawn() const { return state_->framesDrawn; }

void Preview::Pace() const {
  if (!drew_) std::this_thread::sleep_for(std::chrono::microseconds(1'000'000 / kPreviewFramesPerSecond));
}

void Preview::ShowPage(PreviewPage page) { state_->SwitchPage(page); }

PreviewPage Preview::Page() const { return state_->page; }

gui::Gui* Preview::LiveGui() { return state_->live != nullptr ? &state_->live->gui : nullptr; }

const std::vector<Finding>& Preview::Overlay() const { return state_->overlay; }

int Preview::Generation() const { return state_->generation; }

}  // namespace kestrava::design_tool
