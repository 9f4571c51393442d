// The context that game procedures take: the platform, the registries and catalogues of the
// layers below, the timers and the world. Built once at start-up (a test builds its own).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "game/Timer.h"
#include "game/World.h"
#include "gfx/Graphic.h"
#include "gfx/Typeface.h"
#include "gui/Mouse.h"
#include "platform/Platform.h"
#include "sound/SoundCatalogue.h"

namespace kestrava::gui {
struct Gui;
}

namespace kestrava::game {

class PlayerFiles;

struct Game {
  platform::Platform& platform;
  gfx::GraphicRegistry& graphics;
  gfx::TypefaceRegistry& typefaces;
  sound::SoundCatalogue& sounds;
  TimerList& timers;
  World& world;
  // Draws one loading-screen frame with the status text.
  std::function<void(const std::string&)> showLoadingText = [](const std::string&) {};
  // Adds an entry (its list index, its text) to the mission list control.
  std::function<void(int, const std::string&)> addMissionListEntry = [](int, const std::string&) {};
  // The GUI as the world's rules use it: show (0) or hide (1) a control (-1: every control), and
  // draw every control. No-ops until the menus are wired, and in tests of the rules.
  std::function<void(int, int)> setControlHidden = [](int, int) {};
  std::function<void()> drawControls = [] {};
  // The GUI itself, for the menu flow; nullptr in tests that run without menus.
  gui::Gui* gui = nullptr;
  // The game's mouse reader, updated once per frame by the input.
  gui::Mouse mouse;
  // The player's kept settings and campaign; nullptr where nothing is kept (tests of the rules).
  PlayerFiles* playerFiles = nullptr;

  std::uint32_t Now() { return platform.ElapsedMilliseconds(); }
  // The screen is the window's inner area.
  int ScreenWidth() { return platform.WindowInnerWidth(); }
  int ScreenHeight() { return platform.WindowInnerHeight(); }
};

}  // namespace kestrava::game
