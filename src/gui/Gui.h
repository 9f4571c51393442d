// The GUI framework as the program uses it: loading the design file, creating controls from
// argument texts, showing and hiding them, their variables and list items, feeding one window
// event per frame and reading back which controls fired, and drawing.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "gfx/Graphic.h"
#include "gfx/Typeface.h"
#include "platform/Platform.h"
#include "script/ScriptEngine.h"

namespace kestrava::gui {

struct Control;

// The GUI's state, one per program (a test builds its own).
struct Gui {
  Gui(platform::Platform& platform, gfx::GraphicRegistry& graphics, gfx::TypefaceRegistry& typefaces,
      script::ScriptEngine& engine);
  ~Gui();
  Gui(const Gui&) = delete;
  Gui& operator=(const Gui&) = delete;

  platform::Platform& platform;
  gfx::GraphicRegistry& graphics;
  gfx::TypefaceRegistry& typefaces;
  script::ScriptEngine& engine;
};

// Creates the vocabulary tables and registers the GUI's script functions with the engine.
void RegisterGuiFunctions(Gui& gui);

// Reads the design file; every failure ends in FatalError.
bool LoadDesign(Gui& gui, std::string_view path);
// A message box titled "Kestrava", then the program ends with exit code 0.
[[noreturn]] void FatalError(Gui& gui, const std::string& message);

// nullptr for an unknown type name or an id above 65535.
Control* CreateControl(Gui& gui, int id, std::string_view typeName, std::string_view arguments);
int AddItem(Gui& gui, int id, int position, std::string_view arguments);
// id -1: every top-level control.
void SetControlHidden(Gui& gui, int id, int hidden);
void SetItemDisabled(Gui& gui, int id, int position, int disabled);
void SetControlVariable(Gui& gui, int id, std::string_view name, std::string_view text);
std::string GetControlVariable(Gui& gui, int id, std::string_view name);

// Feeds one window event; returns the number of reported firings.
int ProcessGuiEvent(Gui& gui, const platform::WindowEvent& event);
bool NextFiredEvent(Gui& gui);
int FiredControlId(Gui& gui);

// list -1: the top-level controls.
void DrawControls(Gui& gui, int list, int x, int y);

}  // namespace kestrava::gui
