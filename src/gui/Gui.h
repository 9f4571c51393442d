// The GUI framework as the program uses it: loading the design file, creating controls from
// argument texts, showing and hiding them, their variables and list items, feeding one window
// event per frame and reading back which controls fired, and drawing.
//
// Index
//   reports: DesignLocation, FatalReport, FatalErrorRaised, DesignNotice
//   struct Gui
//   design: RegisterGuiFunctions, LoadDesign, FatalError, RaiseFatalError
//   controls: CreateControl, SetCurrentContainer, AddItem, SetControlHidden, SetItemDisabled, SetControlVariable,
//     GetControlVariable, FindControl, RegisterGuiQuad
//   events and drawing: ProcessGuiEvent, NextFiredEvent, FiredControlId, DrawControls
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "gfx/Graphic.h"
#include "gfx/Typeface.h"
#include "gui/GuiRecords.h"
#include "gui/XmlTree.h"
#include "platform/Platform.h"
#include "script/ScriptEngine.h"

namespace kestrava::gui {

// ---------------------------------------------------------------- reports

// Where in a design something was found.
struct DesignLocation {
  std::string file;      // the design file as given to LoadDesign; empty outside loading
  std::string path;      // element path, followed by "." and the attribute where one is meant
  XmlPosition position;  // of the attribute, else of the element; 0 when unknown
};

struct FatalReport {
  std::string message;  // exactly the text the message box shows
  DesignLocation location;
  std::string hint;  // for the tools: one line in English that helps to find the mistake, or empty
};

// What RaiseFatalError throws. A tool that loads designs without ending the process installs
// RaiseFatalError as the fatal handler and catches this around LoadDesign; the Gui stays valid
// (holding what was loaded before the failure) and can be destroyed or loaded again.
struct FatalErrorRaised {
  FatalReport report;
};

// Something a design does that the GUI accepts silently but that is most likely a mistake: an
// unknown resource, design, effect or event name, a loop without a condition, a type that
// cannot be used, argument texts that do not fit a type's parameters.
struct DesignNotice {
  std::string text;
  DesignLocation location;
};

// ---------------------------------------------------------------- struct Gui

// The GUI's state, one per program (a test builds its own). The platform, the registries and
// the engine must outlive it.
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

  // Called by FatalError; when empty, or when it returns, the message box titled "Kestrava"
  // shows the message and the process ends with exit code 0.
  std::function<void(const FatalReport&)> fatalHandler;
  // Called for each DesignNotice; nothing happens when empty.
  std::function<void(const DesignNotice&)> noticeHandler;

  // -- resources (keyed by the exact text)
  std::unordered_map<std::string, int> loadedGraphicFiles;   // File → graphic handle
  std::unordered_map<std::string, int> loadedTypefaceFiles;  // File → typeface handle
  std::unordered_map<std::string, int> loadedSoundFiles;     // File → platform sound id
  std::unordered_map<std::string, GraphicResource> graphicResources;
  std::unordered_map<std::string, TypefaceResource> typefaceResources;
  std::unordered_map<std::string, SoundResource> soundResources;
  std::vector<const TypefaceResource*> typefaceIds;  // by "ID" 0..65535; grown on demand
  int nextSoundId;          // platform sound ids of the GUI start at 1 << 20, apart from the game's numbers
  int effectsVolume = 100;  // percent: the player's effects volume, applied to the effects' sounds

  // -- control types
  std::unordered_map<std::string, ControlType*> controlTypes;  // by name; a redefinition replaces
  // Every type ever defined, item types and replaced types included, so references stay valid.
  std::vector<std::unique_ptr<ControlType>> typeRecords;

  // -- controls
  ControlList rootList;                       // top-level controls in creation order
  ControlList* currentContainer = &rootList;  // where CreateControl adds controls
  std::vector<Control*> controlsById;         // numbered controls; grown on demand
  std::unordered_map<int, Control*> controlsByHandle;
  int nextControlHandle = gfx::kHighestNumber + 1;
  std::unordered_map<int, platform::QuadHandle> quadsByNumber;  // what quad primitives may draw

  // -- events
  std::vector<FiredEvent> firedEvents;   // of the last ProcessGuiEvent
  int firedReadPosition = -1;            // -1: before the first entry
  int eventFlag = 0;                     // EventType being dispatched, or 0
  int mouseX = 0, mouseY = 0;            // window pixels
  int localMouseX = 0, localMouseY = 0;  // minus the offset of the list being dispatched
  int wheelNotches = 0;                  // of the last wheel event; positive away from the user
  std::uint32_t pushTime = 0;            // ms; when MousePush repeats next (after 100 more), 0 off
  int* pressedArea = nullptr;            // the area-state slot where the left button went down
  Control* editControl = nullptr;        // the control whose text the keyboard edits
  int editVariable = 0;                  // index of the edited String variable in its values
  int cursor = 0;                        // characters before the cursor
  Control* currentControl = nullptr;     // the control being dispatched or drawn

  script::ScriptText drawnText;  // the text primitive being drawn; kept for its storage

  // -- loading
  std::string designFile;  // during LoadDesign
  // The design tools': where a resource file that is not beside the design is read from instead
  // (the data folder's design directory, with its separator). Empty in the game.
  std::string resourceFallback;
  // Script evaluations by the GUI since start (a measure for benchmarks).
  std::uint64_t scriptEvaluations = 0;
  int evaluationDepth = 0;  // evaluations running now, one inside another through GUI functions
  // Evaluations whose script loops ran out of their budget and were stopped, since start, and
  // the program of the last one.
  std::uint64_t stoppedLoops = 0;
  const ScriptProgram* stoppedProgram = nullptr;
  // Where each program of the design was written: kept while a notice handler listens to the
  // loading (the tools), so that a program can be named when it misbehaves later.
  std::unordered_map<const ScriptProgram*, DesignLocation> programLocations;
};

// ---------------------------------------------------------------- design

// Registers the GUI's twelve script functions with the engine and makes this Gui the one they
// read. Call once, before any design is loaded.
void RegisterGuiFunctions(Gui& gui);

// Reads the design file; every failure ends in FatalError. Returns true.
bool LoadDesign(Gui& gui, std::string_view path);
// Reads a design held in memory as if it were the file at path (path names the file in messages
// and gives the directory of its resources).
bool LoadDesignFromMemory(Gui& gui, std::string_view path, std::string_view document);
// Reads a design already parsed from the file at path, for a caller that needs the tree itself
// too and so parses a big design once.
bool LoadDesignFromTree(Gui& gui, std::string_view path, const XmlTree& tree);
// Through the fatal handler; by default a message box titled "Kestrava", then the program ends
// with exit code 0.
[[noreturn]] void FatalError(Gui& gui, const std::string& message);
[[noreturn]] void FatalError(Gui& gui, const FatalReport& report);
// A fatal handler that throws FatalErrorRaised.
[[noreturn]] void RaiseFatalError(const FatalReport& report);

// ---------------------------------------------------------------- controls

// nullptr for an unknown type name or an id above 65535. The control is added to the current
// container: the top-level controls unless SetCurrentContainer chose another list.
Control* CreateControl(Gui& gui, int id, std::string_view typeName, std::string_view arguments);
// id −1: CreateControl adds top-level controls again; otherwise it adds child controls to the
// control with that number (its type has content "Controls"). False, and no change, when the id
// names no such control.
bool SetCurrentContainer(Gui& gui, int id);
// position −1 (or past the end) appends. Returns the item's position, or −1 when the control has
// no item list.
int AddItem(Gui& gui, int id, int position, std::string_view arguments);
// id −1: every top-level control.
void SetControlHidden(Gui& gui, int id, int hidden);
void SetItemDisabled(Gui& gui, int id, int position, int disabled);
// Sets an existing variable of the control and of each of its items; texts are UTF-8.
void SetControlVariable(Gui& gui, int id, std::string_view name, std::string_view text);
std::string GetControlVariable(Gui& gui, int id, std::string_view name);
// A number 0..65535 or a handle above; nullptr when it names no control.
Control* FindControl(Gui& gui, int id);
// Makes a platform quad drawable by quad primitives ("Sprite3D") under a number.
void RegisterGuiQuad(Gui& gui, int number, platform::QuadHandle quad);

// ---------------------------------------------------------------- events and drawing

// Feeds one window event; returns the number of reported firings.
int ProcessGuiEvent(Gui& gui, const platform::WindowEvent& event);
bool NextFiredEvent(Gui& gui);
int FiredControlId(Gui& gui);

// list -1: the top-level controls; otherwise the number of a control whose child controls are
// drawn.
void DrawControls(Gui& gui, int list, int x, int y);

}  // namespace kestrava::gui
