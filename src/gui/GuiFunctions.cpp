// The script functions the GUI adds to the language: text width, the edit cursor and editing,
// the mouse and wheel, the number of items, the control's own number and the time. They act on the control whose script
// is running.
#include <cmath>
#include <limits>

#include "gfx/TextLayout.h"
#include "gui/Controls.h"
#include "gui/Resources.h"
#include "script/Script.h"

namespace kestrava::gui {

namespace {

using script::CodeNode;
using script::ScriptEngine;

// The Gui the functions were registered for; nullptr once it is gone.
Gui* GuiOf(ScriptEngine& engine) { return static_cast<Gui*>(engine.hostData); }

float TextWidth(const CodeNode& call, ScriptEngine& engine) {
  const script::ScriptText text = script::EvaluateStringArgument(call, 1, engine);
  const int number = script::EvaluateIntegerArgument(call, 0, engine);
  Gui* gui = GuiOf(engine);
  if (gui == nullptr) return 0.0f;
  const int face = TypefaceById(*gui, number);
  return face == kNoHandle ? 0.0f : gfx::TypefaceTextWidth(gui->typefaces, face, text, gfx::kKeep);
}

int32_t GetCursor(const CodeNode&, ScriptEngine& engine) {
  Gui* gui = GuiOf(engine);
  return gui == nullptr ? 0 : gui->cursor;
}

// The cursor goes to the character boundary whose text width lies closest to x; of two equally
// close boundaries the earlier.
int32_t SetCursor(const CodeNode& call, ScriptEngine& engine) {
  const int number = script::EvaluateIntegerArgument(call, 0, engine);
  const script::ScriptText text = script::EvaluateStringArgument(call, 1, engine);
  const int x = script::EvaluateIntegerArgument(call, 2, engine);
  Gui* gui = GuiOf(engine);
  if (gui == nullptr) return 0;
  const int face = TypefaceById(*gui, number);
  if (face == kNoHandle) return 0;
  float best = std::numeric_limits<float>::infinity();
  const std::u16string_view whole(text);
  for (std::size_t i = 0; i <= whole.size(); ++i) {
    const float width = gfx::TypefaceTextWidth(gui->typefaces, face, whole.substr(0, i), gfx::kKeep);
    const float distance = std::fabs(static_cast<float>(x) - width);
    if (distance < best) {
      best = distance;
      gui->cursor = static_cast<int>(i);
    }
  }
  return 0;
}

int32_t IsEdit(const CodeNode&, ScriptEngine& engine) {
  Gui* gui = GuiOf(engine);
  return gui != nullptr && gui->editControl != nullptr && gui->editControl == gui->currentControl ? 1 : 0;
}

// Only a String variable the control's type declares can be edited; any other name starts
// nothing.
int32_t StartEdit(const CodeNode& call, ScriptEngine& engine) {
  const std::string name = script::TextToUtf8(script::EvaluateStringArgument(call, 0, engine));
  Gui* gui = GuiOf(engine);
  if (gui == nullptr || gui->currentControl == nullptr || gui->currentControl->type->program == nullptr) return 0;
  Control& control = *gui->currentControl;
  const script::SymbolEntry* entry = control.type->program->symbols->Find(name);
  if (entry == nullptr || entry->type != script::TypeString || CellOf(control, entry->index) == nullptr) return 0;
  gui->editControl = &control;
  gui->editVariable = entry->index;
  gui->cursor = 0;
  return 0;
}

int32_t StopEdit(const CodeNode&, ScriptEngine& engine) {
  Gui* gui = GuiOf(engine);
  if (gui != nullptr && gui->editControl != nullptr && gui->editControl == gui->currentControl) {
    gui->editControl = nullptr;
  }
  return 0;
}

int32_t MouseX(const CodeNode&, ScriptEngine& engine) {
  Gui* gui = GuiOf(engine);
  return gui == nullptr ? 0 : gui->localMouseX;
}

int32_t MouseY(const CodeNode&, ScriptEngine& engine) {
  Gui* gui = GuiOf(engine);
  return gui == nullptr ? 0 : gui->localMouseY;
}

int32_t MouseWheel(const CodeNode&, ScriptEngine& engine) {
  Gui* gui = GuiOf(engine);
  return gui == nullptr ? 0 : gui->wheelNotches;
}

int32_t CountItems(const CodeNode&, ScriptEngine& engine) {
  Gui* gui = GuiOf(engine);
  if (gui == nullptr || gui->currentControl == nullptr || gui->currentControl->items == nullptr) return 0;
  return static_cast<int32_t>(gui->currentControl->items->controls.size());
}

// The number the control whose script runs was created under (an entry's is its list's), so
// that one type can tell its controls apart; -1 for a control made without a number.
int32_t ControlNumber(const CodeNode&, ScriptEngine& engine) {
  Gui* gui = GuiOf(engine);
  if (gui == nullptr || gui->currentControl == nullptr) return -1;
  const Control* control = gui->currentControl;
  while (control->type->isItemType && control->parentList != nullptr && control->parentList->owner != nullptr) {
    control = control->parentList->owner;
  }
  return control->id <= gfx::kHighestNumber ? control->id : -1;
}

int32_t Time(const CodeNode&, ScriptEngine& engine) {
  Gui* gui = GuiOf(engine);
  return gui == nullptr ? 0 : static_cast<int32_t>(gui->platform.ElapsedMilliseconds());
}

}  // namespace

void RegisterGuiFunctions(Gui& gui) {
  ScriptEngine& engine = gui.engine;
  engine.hostData = &gui;
  if (engine.builtins.contains("TextWidth")) return;  // a later Gui on the same engine takes them over
  script::RegisterBuiltin(engine, "TextWidth", &TextWidth, "fis");
  script::RegisterBuiltin(engine, "GetCursor", &GetCursor, "i");
  script::RegisterBuiltin(engine, "SetCursor", &SetCursor, "iisi");
  script::RegisterBuiltin(engine, "IsEdit", &IsEdit, "i");
  script::RegisterBuiltin(engine, "StartEdit", &StartEdit, "is");
  script::RegisterBuiltin(engine, "StopEdit", &StopEdit, "i");
  script::RegisterBuiltin(engine, "MouseX", &MouseX, "i");
  script::RegisterBuiltin(engine, "MouseY", &MouseY, "i");
  script::RegisterBuiltin(engine, "MouseWheel", &MouseWheel, "i");
  script::RegisterBuiltin(engine, "CountItems", &CountItems, "i");
  script::RegisterBuiltin(engine, "Time", &Time, "i");
  script::RegisterBuiltin(engine, "ControlNumber", &ControlNumber, "i");
}

}  // namespace kestrava::gui
