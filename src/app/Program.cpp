#include "app/Program.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "game/Campaign.h"
#include "game/Definitions.h"
#include "game/Fatal.h"
#include "game/GameStates.h"
#include "game/MathHelpers.h"
#include "game/MenuFlow.h"
#include "game/MissionTable.h"
#include "game/Scene.h"
#include "game/Settings.h"
#include "game/SoundTable.h"
#include "game/Sprites.h"
#include "gui/Design.h"
#include "gui/Resources.h"
#include "gui/XmlTree.h"

namespace kestrava::app {

using game::kWindowTitle;
using platform::Key;

namespace {
constexpr int kCloseRequest = 16;
constexpr int kTitleState = 3;
constexpr int kQuitState = 14;
constexpr int kTypefaceNumbers[] = {40, 41, 42, 43};

constexpr std::string_view kMenuMusicFile = "music/Menu.ogg";
constexpr std::string_view kPlayWithoutSound =
    "no sound device could be opened. To play without sound, start the game with SDL_AUDIODRIVER=dummy "
    "(for example: SDL_AUDIODRIVER=dummy kestrava).";

std::string TypefaceFileName(int id) { return "typeface-" + std::to_string(id) + ".bin"; }
}  // namespace

Program::Program(platform::Platform& platform, game::EmbeddedLookup embedded)
    : note([](const std::string& line) { std::fprintf(stderr, "kestrava: %s\n", line.c_str()); }),
      platform_(platform),
      embedded_(std::move(embedded)),
      graphics_(platform),
      typefaces_(platform),
      sounds_(platform),
      gui_(platform, graphics_, typefaces_, engine_),
      game_{platform, graphics_, typefaces_, sounds_, timers_, world_},
      playerFiles_(platform) {
  game_.showLoadingText = [this](const std::string& text) { ShowLoadingText(text); };
  game_.gui = &gui_;
  game_.playerFiles = &playerFiles_;
  game_.setControlHidden = [this](int id, int hidden) { gui::SetControlHidden(gui_, id, hidden); };
  game_.drawControls = [this] { gui::DrawControls(gui_, -1, 0, 0); };
  game_.addMissionListEntry = [this](int index, const std::string& text) {
    gui::AddItem(gui_, game::kMissionListControl, index, text);
  };
}

void Program::Run() {
  try {
    StartUp();
    while (RunFrame()) {
    }
  } catch (const std::bad_alloc&) {
    game::FatalError(platform_, kWindowTitle, "Out of memory");
  }
  ShutDown();
}

void Program::StartUp() {
  gfx::RotateView(graphics_, 0, 0, 0);
  gui::RegisterGuiFunctions(gui_);
  world_.Difficulty = 2;
  world_.GraphicsLevel = 2;
  const game::Settings settings = playerFiles_.ReadSettings();
  platform_.SetWindowedSize(settings.windowWidth, settings.windowHeight);
  InitPlatform();
  if (settings.fullscreen == 1 || startFullscreen_) platform_.SetFullscreen(true);
  game::CreateMenuControls(game_);

  const auto picture = [this](int number) {
    const platform::EmbeddedFile* file = embedded_(game::EmbeddedGraphicName(number));
    return file ? gfx::CatchGraphic(graphics_, number, file->bytes.data(), file->bytes.size()) : std::nullopt;
  };
  game::RequireLoaded(platform_, picture(kLoadingPicture), "Cant load image screenload");
  game::RequireLoaded(platform_, picture(kMenuBackground), "Cant load image background");

  sounds_.SetSoundEnabled(1);
  sounds_.SetMasterVolume(30);
  sounds_.LoadSound(kMenuMusic, kMenuMusicFile, 0, 40, 0, 2);
  sounds_.SetSoundGroup(kMenuMusic, sound::SoundGroup::Music);
  game::ApplyVolumes(game_, settings.musicVolume, settings.effectsVolume);
  sounds_.PlaySound(kMenuMusic);

  ShowLoadingText("");
  gui::SetControlHidden(gui_, game::kLoadingTextControl, 0);
  LoadingSteps();
  gui::SetControlHidden(gui_, game::kLoadingTextControl, 1);
  SetInitialValues(settings);
  game::RestoreKeptCampaign(game_);
}

void Program::InitPlatform() {
  if (!platform_.AcquireInstanceLock("Kestrava")) {
    game::FatalError(platform_, "", "ORBANTH Already started");
  }
  struct Step {
    bool (platform::Platform::*init)();
    const char* failure;
  };
  static const Step kSteps[] = {
      {&platform::Platform::InitSprites, "Can't init dx7"},
      {&platform::Platform::InitSound, "Sound system is not available"},
      {&platform::Platform::InitQuads, "Can't init dx7"},
      {&platform::Platform::InitKeyboard, "Can't init keyboard"},
      {&platform::Platform::InitMouse, "Can't init mouse"},
  };
  for (const Step& step : kSteps) {
    if ((platform_.*step.init)()) continue;
    if (step.init == &platform::Platform::InitSound) note(std::string(kPlayWithoutSound));
    game::FatalError(platform_, kWindowTitle, step.failure);
  }
  // Only now, and on a thread of its own while the window and the renderer open: starting SDL
  // can fork a helper (the session bus's autolaunch where none runs), and a fork takes the longer
  // the more the process holds and writes meanwhile.
  // What the thread throws (running out of memory) is thrown again here, to end as it would
  // have on this thread.
  std::exception_ptr namingFailure;
  std::thread naming;
  try {
    naming = std::thread([this, &namingFailure] {
      try {
        PrepareMedia();
      } catch (...) {
        namingFailure = std::current_exception();
      }
    });
  } catch (const std::system_error&) {
    PrepareMedia();
  }
  const bool windowOpen = platform_.OpenWindow(kScreenWidth, kScreenHeight, kWindowTitle);
  const bool screenOpen = windowOpen && platform_.OpenScreen();
  if (naming.joinable()) naming.join();
  if (namingFailure) std::rethrow_exception(namingFailure);
  if (!windowOpen) game::FatalError(platform_, kWindowTitle, "Can't open Main Window");
  if (!screenOpen) game::FatalError(platform_, kWindowTitle, "Can't open Screen");
  platform_.SetFrameCap(60);
}

// Runs beside the opening of the window and the renderer, and touches nothing that they do.
void Program::PrepareMedia() {
  PreparePictures();
  std::vector<std::string_view> sounds = {kMenuMusicFile};
  for (const game::SoundSource& sound : game::SoundTable()) sounds.push_back(sound.file);
  platform_.PrepareSounds(sounds);
}

// The pictures of start-up decode on the platform's threads while it opens the renderer and the
// loading steps run: first the design's (it is loaded right after the window opens), then the
// stored ones. Each is still created in its place in the order. The sprites, which only the main
// loop draws, are left to decode once it runs.
void Program::PreparePictures() {
  std::vector<std::span<const std::uint8_t>> pictures;
  PrepareDesignPictures(pictures);
  for (int number : {kLoadingPicture, kMenuBackground}) {
    if (const platform::EmbeddedFile* file = embedded_(game::EmbeddedGraphicName(number))) {
      pictures.push_back(file->bytes);
    }
  }
  for (int id : kTypefaceNumbers) {
    if (const platform::EmbeddedFile* file = embedded_(TypefaceFileName(id))) {
      const std::span<const std::uint8_t> image = gfx::BinaryTypefaceImage(file->bytes);
      if (!image.empty()) pictures.push_back(image);
    }
  }
  platform_.PrepareImages(pictures);
  platform_.PrepareLaterImages(game::StoredSpritePictures(embedded_));
}

// The design is read here only to name its pictures: its loading reads it again and reports
// whatever is wrong with it, in its place in the order.
void Program::PrepareDesignPictures(std::vector<std::span<const std::uint8_t>>& pictures) {
  const std::optional<std::vector<std::uint8_t>> design = platform_.ReadFile(gui::PlatformPath(game::kDesignPath));
  gui::XmlTree tree;
  if (!design ||
      !gui::LoadXmlTree(tree, std::string_view(reinterpret_cast<const char*>(design->data()), design->size()))) {
    return;
  }
  for (const gui::PictureFile& file : gui::ResourcePictureFiles(tree, game::kDesignPath)) {
    std::optional<std::vector<std::uint8_t>> bytes = platform_.ReadFile(file.path);
    if (!bytes) continue;
    const std::span<const std::uint8_t> picture =
        file.typeface ? gfx::BinaryTypefaceImage(*bytes) : std::span<const std::uint8_t>(*bytes);
    if (picture.empty()) continue;
    designFiles_.push_back(std::move(*bytes));  // moving keeps the buffer the span points into
    pictures.push_back(picture);
  }
}

void Program::LoadingSteps() {
  ShowLoadingText("Load Sprites");
  game::LoadSprites(game_, embedded_);
  ShowLoadingText("Load Fonts");
  LoadFonts();
  ShowLoadingText("Load Music & Effects");
  game::LoadSounds(game_);
  ShowLoadingText("Load Tiles");
  game::DefineBlockingTiles(game_);
  ShowLoadingText("Prepare Missions");
  game::PrepareMissions(game_);
  ShowLoadingText("Prepare Game");
  game::DefineEnemyTypes(game_);
  game::DefineWeaponTypes(game_);
  game::DefineAlertTypes(game_);
  gfx::SetGraphicSmoothing(graphics_);
}

void Program::LoadFonts() {
  for (int id : kTypefaceNumbers) {
    const platform::EmbeddedFile* file = embedded_(TypefaceFileName(id));
    if (file == nullptr || !gfx::CatchTypeface(typefaces_, id, file->bytes)) {
      platform_.CloseWindow();
      game::FatalError(platform_, "Kestrava", "Can't open Font");
    }
  }
}

void Program::SetInitialValues(const game::Settings& settings) {
  world_.CameraFollows = 1;
  world_.SkillTreeOpen = 0;
  world_.MenuOpen = 1;
  world_.AlertsEnabled = 1;
  world_.Player.skillPoints = 0;
  world_.Player.earnedSkillPoints = 0;
  game::ApplyOptionSettings(game_, settings);
  const float width = static_cast<float>(platform_.WindowInnerWidth());
  const float height = static_cast<float>(platform_.WindowInnerHeight());
  world_.Camera.offsetX = width / 2 - world_.Player.x;
  world_.Camera.offsetY = height / 2 - world_.Player.y;
  world_.ScreenTint.alpha = 200;
  platform_.PlaceMouse(game::RoundHalfEven(world_.Camera.offsetX + world_.Player.x),
                       game::RoundHalfEven(world_.Camera.offsetY + world_.Player.y));
  world_.GameState = kTitleState;
  world_.TitleFade = 255;
  game::GiveWeapons(game_);
}

// The loading frames are presented without waiting for the 60 Hz cap: nothing paces them, and
// waiting would hold every start back by their number times 16.7 ms.
void Program::ShowLoadingText(const std::string& text) {
  platform_.BeginQuadPass();
  gui::SetControlVariable(gui_, game::kLoadingTextControl, "Text", text);
  gfx::DrawGraphic(graphics_, kMenuBackground, 0, 0, 255);
  gfx::DrawGraphic(graphics_, kLoadingPicture, 0, 0, 255);
  gui::DrawControls(gui_, -1, 0, 0);
  platform_.PresentNow();
  platform_.EndQuadPass();
}

bool Program::RunFrame() {
  frameStart_ = platform_.ElapsedMilliseconds();
  UpdateGame(frameTime_);
  platform_.ClearScreen(0x000000);
  platform_.BeginQuadPass();
  DrawFrame(frameTime_);
  platform_.EndQuadPass();
  CountFrame();
  char title[48];  // formatted in place: a frame allocates nothing for its title
  std::snprintf(title, sizeof title, "Kestrava Framerate: %d", FrameRate(250));
  platform_.SetWindowTitle(title);
  frameEnd_ = platform_.ElapsedMilliseconds();
  frameTime_ = static_cast<float>(frameEnd_ - frameStart_) / 1000.0f;
  lastWindowEvent_ = game::HandleMenuEvents(game_);
  game::FollowPlayerChoices(game_);
  return !(lastWindowEvent_ == kCloseRequest || world_.GameState == kQuitState || platform_.KeyReleased(Key::Escape) ||
           platform_.StopRequested());
}

// A slider still held when the program ends has not been written yet.
void Program::ShutDown() {
  playerFiles_.KeepSettings(game::CurrentSettings(game_));
  FreeMedia();
  game::EndProgram(platform_);
}

void Program::FreeMedia() {
  gfx::FreeAllGraphics(graphics_);
  platform_.FreeAllSounds();
}

// The clock is 32 bits of milliseconds; the difference taken in the same unsigned arithmetic stays
// right when the clock wraps (every 49.7 days).
void Program::CountFrame() {
  const std::uint32_t now = platform_.ElapsedMilliseconds();
  platform_.Present();
  ++frameCounter_.frames;
  const std::uint32_t elapsed = now - frameCounter_.lastMeasurement;
  if (elapsed > 0 && static_cast<std::int64_t>(elapsed) > frameCounter_.interval) {
    frameCounter_.framesPerSecond = static_cast<int>(std::int64_t{frameCounter_.frames} * 1000 / elapsed);
    frameCounter_.lastMeasurement = now;
    frameCounter_.frames = 0;
  }
}

int Program::FrameRate(int interval) {
  frameCounter_.interval = interval;
  return frameCounter_.framesPerSecond;
}

void Program::UpdateGame(float frameTime) { game::UpdateGame(game_, frameTime); }

void Program::DrawFrame(float frameTime) { game::DrawFrame(game_, frameTime); }

}  // namespace kestrava::app
