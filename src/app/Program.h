// The program's frame driver: start-up, one main-loop iteration per call, shutdown. The executable
// runs these on SdlPlatform; tests run them on HeadlessPlatform.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/Game.h"
#include "game/PlayerFiles.h"
#include "game/Sprites.h"
#include "game/Timer.h"
#include "game/World.h"
#include "gfx/Graphic.h"
#include "gfx/Typeface.h"
#include "gui/Gui.h"
#include "platform/EmbeddedFiles.h"
#include "platform/Platform.h"
#include "script/ScriptEngine.h"
#include "sound/SoundCatalogue.h"

namespace kestrava::app {

inline constexpr int kScreenWidth = 1024;
inline constexpr int kScreenHeight = 768;

// Numbers of the loading screen's pictures and of the menu music.
inline constexpr int kLoadingPicture = 60;
inline constexpr int kMenuBackground = 56;
inline constexpr int kMenuMusic = 4;

class Program {
 public:
  // The stored pictures and typefaces come from the lookup (by default the program's own).
  explicit Program(platform::Platform& platform, game::EmbeddedLookup embedded = platform::FindEmbeddedFile);

  // Start-up, the main loop and shutdown: what the executable runs. Running out of memory anywhere
  // ends like every fatal error, with a message box ("Out of memory") and exit code 0.
  [[noreturn]] void Run();

  // Makes the next start-up begin in fullscreen (the command line's --fullscreen); the choice is
  // kept in the settings like one made with Alt+Enter or F11. Call before Run or StartUp.
  void StartInFullscreen() { startFullscreen_ = true; }

  // Start-up; a failure shows its message box and ends the process through EndProgram.
  void StartUp();
  // One main-loop iteration; false when the loop is to be left.
  bool RunFrame();
  // FreeMedia, then EndProgram.
  [[noreturn]] void ShutDown();

  void FreeMedia();
  // Presents the frame and measures the frame rate.
  void CountFrame();
  // Stores the measuring interval (ms) and returns the last frames-per-second value.
  int FrameRate(int interval);
  // Draws one loading-screen frame with the status text.
  void ShowLoadingText(const std::string& text);

  float FrameTime() const { return frameTime_; }
  int LastWindowEvent() const { return lastWindowEvent_; }
  game::World& World() { return world_; }
  game::PlayerFiles& PlayerFiles() { return playerFiles_; }
  game::Game& Game() { return game_; }
  gui::Gui& Gui() { return gui_; }

  // Says a line to the player at the console (how to start without a sound device); by default
  // on standard error.
  std::function<void(const std::string&)> note;

 private:
  void InitPlatform();
  // Speed only: names the pictures and sounds of start-up to the platform ahead of their loading.
  void PrepareMedia();
  void PreparePictures();
  void PrepareDesignPictures(std::vector<std::span<const std::uint8_t>>& pictures);
  void LoadFonts();
  void LoadingSteps();
  void SetInitialValues(const game::Settings& settings);
  void UpdateGame(float frameTime);
  void DrawFrame(float frameTime);

  platform::Platform& platform_;
  game::EmbeddedLookup embedded_;
  game::TimerList timers_;
  game::World world_;
  gfx::GraphicRegistry graphics_;
  gfx::TypefaceRegistry typefaces_;
  sound::SoundCatalogue sounds_;
  script::ScriptEngine engine_;
  gui::Gui gui_;
  game::Game game_;
  game::PlayerFiles playerFiles_;
  bool startFullscreen_ = false;
  // The design's picture files as read ahead of its loading; the platform decodes from them.
  std::vector<std::vector<std::uint8_t>> designFiles_;

  float frameTime_ = 0;                          // seconds, the duration of the previous iteration
  std::uint32_t frameStart_ = 0, frameEnd_ = 0;  // elapsed ms
  int lastWindowEvent_ = 0;

  struct FrameCounter {
    int frames = 0;
    std::uint32_t lastMeasurement = 0;  // elapsed ms
    int interval = 0;                   // ms
    int framesPerSecond = 0;
  } frameCounter_;
};

}  // namespace kestrava::app
