// One GUI on the headless platform, as the game builds it but without a window: the registries,
// the script engine with the GUI's functions, and a fatal handler that throws instead of ending
// the process.
#pragma once

#include "gfx/Graphic.h"
#include "gfx/Typeface.h"
#include "gui/Gui.h"
#include "platform/HeadlessPlatform.h"
#include "script/ScriptEngine.h"

namespace kestrava::design_tool {

struct Session {
  Session() : graphics(platform), typefaces(platform), gui(platform, graphics, typefaces, engine) {
    gui::RegisterGuiFunctions(gui);
    gui.fatalHandler = gui::RaiseFatalError;
  }

  platform::HeadlessPlatform platform;
  gfx::GraphicRegistry graphics;
  gfx::TypefaceRegistry typefaces;
  script::ScriptEngine engine;
  gui::Gui gui;
};

}  // namespace kestrava::design_tool
