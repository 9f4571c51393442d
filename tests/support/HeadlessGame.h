// The whole program on the headless platform, frame by frame, with a scripted player: start-up,
// main-loop iterations on the virtual clock, and the keys, pointer and clicks a player would use.
// Runs in the game folder (build/game), as the program does.
#pragma once

#include <cstdint>

#include "app/Program.h"
#include "game/GameStates.h"
#include "game/MenuFlow.h"
#include "platform/HeadlessPlatform.h"

namespace kestrava::testing {

class HeadlessGame {
 public:
  explicit HeadlessGame(std::uint32_t seed = 1) : platform(seed), program(platform) {}

  void StartUp() { program.StartUp(); }
  // One main-loop iteration; false when the program would leave its loop.
  bool Frame() { return program.RunFrame(); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }

  void Hold(platform::Key key) { platform.SetKeyDown(key, true); }
  void Release(platform::Key key) { platform.SetKeyDown(key, false); }
  // Down and up again before the next frame, as a quick tap is.
  void Tap(platform::Key key) {
    Hold(key);
    Release(key);
  }
  void MoveMouse(int x, int y) { platform.SetMousePosition(x, y); }
  // A left click (press and release) before the next frame.
  void Click() {
    platform.SetMouseButtonDown(1, true);
    platform.SetMouseButtonDown(1, false);
  }

  // What the briefing's "GO" does: the current mission starts on a fresh world, the menus close.
  void EnterMission() {
    program.World().GameState = game::kStateBriefing;
    game::ActOnControl(program.Game(), game::kGoButtonControl);
  }

  game::World& World() { return program.World(); }
  game::Game& Game() { return program.Game(); }

  platform::HeadlessPlatform platform;
  app::Program program;
};

}  // namespace kestrava::testing
