// The program's frame driver: start-up, one main-loop iteration per call, shutdown. The executable
// runs these on SdlPlatform; tests run them on HeadlessPlatform.
#pragma once

#include <cstdint>
#include <string_view>

#include "game/Timer.h"
#include "platform/Platform.h"

namespace kestrava::app {

inline constexpr std::string_view kWindowTitle = "KestravaAlpha 0.01";
inline constexpr int kScreenWidth = 1024;
inline constexpr int kScreenHeight = 768;

class Program {
 public:
  explicit Program(platform::Platform& platform);

  // Start-up; a failure shows its message box and ends the process through EndProgram.
  void StartUp();
  // One main-loop iteration; false when the loop is to be left.
  bool RunFrame();
  // FreeMedia, then EndProgram.
  [[noreturn]] void ShutDown();

  // Releases every platform object and ends the process with exit code 0.
  [[noreturn]] void EndProgram();
  // Ends the program with a box titled "Fehler" when handle is 0 (none).
  void RequireLoaded(int handle, std::string_view message);
  void FreeMedia();
  // Presents the frame and measures the frame rate.
  void CountFrame();
  // Stores the measuring interval (ms) and returns the last frames-per-second value.
  int FrameRate(int interval);

  int GameState() const { return gameState_; }
  void SetGameState(int state) { gameState_ = state; }
  float FrameTime() const { return frameTime_; }
  int LastWindowEvent() const { return lastWindowEvent_; }

 private:
  void InitPlatform();
  void UpdateGame(float frameTime);
  void DrawFrame(float frameTime);
  void HandleMenuEvents();

  platform::Platform& platform_;
  game::TimerList timers_;

  int gameState_ = 0;
  float frameTime_ = 0;  // seconds, the duration of the previous iteration
  std::uint32_t frameStart_ = 0, frameEnd_ = 0;  // elapsed ms
  int lastWindowEvent_ = 0;

  struct FrameCounter {
    int frames = 0;
    std::int64_t lastMeasurement = 0;  // ms
    int interval = 0;                  // ms
    int framesPerSecond = 0;
  } frameCounter_;
};

}  // namespace kestrava::app
