// The records of the GUI: resources named by the design file, control types with their compiled
// scripts, and the controls made from them.
//
// Index
//   resources: GraphicResource, TypefaceResource, SoundResource
//   control types: DesignPrimitive, Design, Effect, StateLook, EventHandler, EventArea, ControlType
//   controls: Control, ControlList, FiredEvent
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "script/ScriptEngine.h"

namespace kestrava::gui {

using script::ScriptProgram;
using script::ValueTable;

// ---------------------------------------------------------------- resources

// Graphic and typeface copies are unnumbered, so their handles lie above 65535 and 0 names none.
inline constexpr int kNoHandle = 0;

struct GraphicResource {
  int graphic = kNoHandle;                  // the resource's own copy of the loaded image, pivot 0, 0
  int X = 0, Y = 0, Width = 0, Height = 0;  // source rectangle, image pixels; the clip restored after drawing
  int Color = 0xFFFFFF;                     // 0xBBGGRR
  int Transparency = 255;                   // stored; primitives draw with their own
};

struct TypefaceResource {
  int typeface = kNoHandle;  // the resource's own copy of the loaded typeface, with its settings
};

struct SoundResource {
  int sound = 0;     // platform sound id, shared by every resource made from the same file; 0 none
  int Volume = 100;  // 0..100
};

// ---------------------------------------------------------------- control types

enum PrimitiveKind : int { kGraphicPrimitive = 0, kTextPrimitive = 1, kQuadPrimitive = 2 };
inline constexpr int kClippedPrimitive = 1;  // flags bit: drawn with the primitive's own clip

// One drawing step of a design. Every position and look is a compiled program evaluated with
// the control's values; a program is nullptr where the design leaves it out.
struct DesignPrimitive {
  int kind = kGraphicPrimitive;
  const GraphicResource* graphic = nullptr;    // graphic primitives; nullptr draws nothing
  const TypefaceResource* typeface = nullptr;  // text primitives; nullptr draws nothing
  ScriptProgram* quad = nullptr;               // quad primitives: Integer, the quad number
  ScriptProgram* begin = nullptr;              // statements
  ScriptProgram* condition = nullptr;          // Integer
  ScriptProgram* iteration = nullptr;          // statements
  int flags = 0;
  ScriptProgram *x = nullptr, *y = nullptr;           // Integer, pixels from the control's origin
  ScriptProgram *width = nullptr, *height = nullptr;  // Integer, drawn size of a graphic
  ScriptProgram *clipX = nullptr, *clipY = nullptr;   // clipped: Integer, image pixels
  ScriptProgram *clipWidth = nullptr, *clipHeight = nullptr;
  ScriptProgram *alignH = nullptr, *alignV = nullptr;  // not clipped: Float, fractions of the text size
  ScriptProgram *italic = nullptr, *size = nullptr;    // not clipped: Float, degrees and scale
  ScriptProgram* color = nullptr;                      // Integer, 0xBBGGRR
  ScriptProgram* transparency = nullptr;               // Integer, 0..255
  ScriptProgram* text = nullptr;                       // String
  ScriptProgram* letterSpace = nullptr;                // Float, unscaled pixels
};

using Design = std::vector<DesignPrimitive>;

struct EffectFunction {
  int length = 0;  // milliseconds
  ScriptProgram* term = nullptr;
};

struct EffectSound {
  int sound = 0;                    // platform sound id; 0 plays nothing
  ScriptProgram* volume = nullptr;  // Integer, 0..100
};

struct Effect {
  std::vector<EffectFunction> functions;  // run every dispatch until their length has passed
  std::vector<ScriptProgram*> changes;    // run once when the effect starts
  std::vector<EffectSound> sounds;        // played once when the effect starts
};

// What a control takes on when shown, disabled, enabled or when a handler fires.
struct StateLook {
  const Design* design = nullptr;
  const Effect* effect = nullptr;
};

// Event flags.
enum EventType : int {
  kMouseWheel = 1,
  kMouseEnter = 2,
  kMouseLeave = 4,
  kMouseMove = 8,
  kMouseDown = 16,
  kMouseUp = 32,  // also "MouseClick"
  kMouseDoubleClick = 64,
  kMousePush = 128,
};

struct EventHandler {
  StateLook look;
  std::string name;                    // not empty: a firing is reported to the application
  int type = 0;                        // EventType; 0 never occurs
  int area = 0;                        // index of its area
  ScriptProgram* condition = nullptr;  // Integer; the handler is considered while it is not 0
};

struct EventArea {
  int used = 1;
  ScriptProgram *x = nullptr, *y = nullptr, *width = nullptr, *height = nullptr;  // Integer, pixels
  std::vector<EventHandler> handlers;
};

enum ContentKind : int { kNoContent = 0, kControlContent = 1, kItemContent = 2 };

struct ControlType {
  std::string name;  // empty for item types
  bool isItemType = false;
  ScriptProgram* program = nullptr;    // the variable scope; nullptr: the type cannot be used
  ScriptProgram* evaluate = nullptr;   // statements run before each drawing
  ScriptProgram* condition = nullptr;  // Integer tested before each drawing
  int timeIndex = 0;                   // variable index of "Time"
  int itemIndex = 0;                   // item types: variable index of "Item"
  int firstParam = 0;                  // item types: where the item's parameters start in its values
  int contentKind = kNoContent;
  ControlType* itemType = nullptr;                         // content kind 2
  ScriptProgram *contentX = nullptr, *contentY = nullptr;  // content kind 1: offset of the children
  // Entries are never removed, so references to them stay valid; a redefinition refills the entry.
  std::unordered_map<std::string, Design> designs;
  std::unordered_map<std::string, Effect> effects;
  std::vector<EventArea> eventAreas;  // in document order
  StateLook visible, disable, enable;
};

// ---------------------------------------------------------------- controls

struct ControlList;

struct Control {
  ControlList* parentList = nullptr;
  std::unique_ptr<ControlList> children;  // content kind 1
  std::unique_ptr<ControlList> items;     // content kind 2
  int id = 0;                             // 0..65535, a handle above 65535, or 0 for an item
  const ControlType* type = nullptr;      // an item's is its item type
  ValueTable* values = nullptr;           // its own instance of the type's variables
  const Design* design = nullptr;
  const Effect* effect = nullptr;  // the effect running on it
  std::vector<int> areaStates;     // one per event area, at least one: 1 the mouse has entered it
  std::uint32_t effectStart = 0;   // ms
  int disabled = 0;                // 1: no event areas (for it, its children and items)
  int hidden = 0;                  // 1: neither drawn nor given events; its effect stands still
  int data = 0;                    // the application's own value
};

struct ControlList {
  Control* owner = nullptr;  // the control whose children or items these are; nullptr for the root
  std::vector<std::unique_ptr<Control>> controls;
};

struct FiredEvent {
  int controlId = 0;  // for an item, the number of the control that owns the item list
  const EventHandler* handler = nullptr;
};

}  // namespace kestrava::gui
