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
#include "platform/Platform.h"
#include "sound/SoundCatalogue.h"

namespace kestrava::game {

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

  std::uint32_t Now() { return platform.ElapsedMilliseconds(); }
};

}  // namespace kestrava::game
