#include "app/Program.h"

#include <cstdlib>
#include <string>

namespace kestrava::app {

using platform::InitStep;
using platform::Key;

namespace {
constexpr int kCloseRequest = 16;
constexpr int kQuitState = 14;
}  // namespace

Program::Program(platform::Platform& platform) : platform_(platform) {}

void Program::StartUp() {
  timers_.Clear();
  InitPlatform();
  gameState_ = 3;
}

void Program::InitPlatform() {
  if (!platform_.AcquireInstanceLock("Kestrava")) {
    platform_.MessageBox("", "ORBANTH Already started");
    EndProgram();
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
    if (!(platform_.*step.init)()) {
      platform_.MessageBox(kWindowTitle, step.failure);
      EndProgram();
    }
  }
  if (!platform_.OpenWindow(kScreenWidth, kScreenHeight, kWindowTitle)) {
    platform_.MessageBox(kWindowTitle, "Can't open Main Window");
    EndProgram();
  }
  if (!platform_.OpenScreen()) {
    platform_.MessageBox(kWindowTitle, "Can't open Screen");
    EndProgram();
  }
  platform_.SetFrameCap(60);
}

bool Program::RunFrame() {
  frameStart_ = platform_.ElapsedMilliseconds();
  UpdateGame(frameTime_);
  platform_.ClearScreen(0x000000);
  platform_.BeginQuadPass();
  DrawFrame(frameTime_);
  platform_.EndQuadPass();
  CountFrame();
  platform_.SetWindowTitle("Kestrava Framerate: " + std::to_string(FrameRate(250)));
  frameEnd_ = platform_.ElapsedMilliseconds();
  frameTime_ = static_cast<float>(frameEnd_ - frameStart_) / 1000.0f;
  HandleMenuEvents();
  return !(lastWindowEvent_ == kCloseRequest || gameState_ == kQuitState || platform_.KeyReleased(Key::Escape));
}

void Program::ShutDown() {
  FreeMedia();
  EndProgram();
}

void Program::EndProgram() {
  platform_.ReleaseAll();
  platform_.ExitProcess(0);
  std::abort();  // ExitProcess does not return; this keeps the promise if a platform breaks it
}

void Program::RequireLoaded(int handle, std::string_view message) {
  if (handle != 0) return;
  platform_.MessageBox("Fehler", message);
  EndProgram();
}

void Program::FreeMedia() { platform_.FreeAllSounds(); }

void Program::CountFrame() {
  const std::int64_t now = platform_.ElapsedMilliseconds();
  platform_.Present();
  ++frameCounter_.frames;
  const std::int64_t elapsed = now - frameCounter_.lastMeasurement;
  if (elapsed > frameCounter_.interval) {
    frameCounter_.framesPerSecond = static_cast<int>(frameCounter_.frames * 1000 / elapsed);
    frameCounter_.lastMeasurement = now;
    frameCounter_.frames = 0;
  }
}

int Program::FrameRate(int interval) {
  frameCounter_.interval = interval;
  return frameCounter_.framesPerSecond;
}

// The game's per-frame update: the keyboard is read here, so that the loop can see Escape released.
void Program::UpdateGame(float) { platform_.ReadKeyboard(); }

void Program::DrawFrame(float) {}

void Program::HandleMenuEvents() { lastWindowEvent_ = static_cast<int>(platform_.NextWindowEvent().type); }

}  // namespace kestrava::app
