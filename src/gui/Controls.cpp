// The control tree: creating controls and items from argument texts, freeing them, showing,
// hiding and disabling them, their variables by name, and the looks they take on.
#include "gui/Controls.h"

#include <algorithm>
#include <cmath>

#include "gui/ControlTypes.h"
#include "gui/Design.h"
#include "gui/Evaluation.h"
#include "gui/Resources.h"
#include "script/Script.h"

namespace kestrava::gui {

namespace {

// Passed as the second argument of PlatformPlay in ApplyLook, so a sound started while the same
// sound still plays does not cut the earlier one off.
constexpr int kNewChannelPerPlay = 2;  // platform play flag: overlap earlier plays

// The cell of a variable the type declares, within the control's own table. Tables never grow
// here: items hold references into their control's cells.
script::ValueCell* ExistingVariable(Control& control, const std::string& name, std::int32_t* type) {
  // A type without a compiled program has no symbol table, so none of its names can be found.
  if (control.type->program == nullptr) return nullptr;
  // The symbol is looked up in the type's program, but its index is used in this control's own
  // value table.
  const script::SymbolEntry* entry = control.type->program->symbols->Find(name);
  if (entry == nullptr) return nullptr;
  *type = entry->type;
  // CellOf gives nullptr when the index lies beyond this control's table, so a name the table does
  // not reach counts as unknown.
  return CellOf(control, entry->index);
}

void SetExistingVariable(Control& control, const std::string& name, std::u16string_view text) {
  std::int32_t type = script::TypeNone;
  script::ValueCell* cell = ExistingVariable(control, name, &type);
  if (cell == nullptr) return;
  // The text is converted to the type the symbol declares. A cell of any other type stays
  // unchanged, and an unknown name never creates a variable.
  switch (type) {
    case script::TypeInteger:
      cell->integer = script::TextToInteger(text);
      break;
    case script::TypeFloat:
      cell->real = script::TextToFloat(text);
      break;
    case script::TypeString:
      cell->text.assign(text);
      break;
    default:
      break;
  }
}

// Gives the control its own values and runs its argument text on them in list mode from
// firstParam on. An item's values start with references to its control's cells.
void InitialiseControl(Gui& gui, Control& control, std::string_view arguments, int firstParam, ValueTable* linkTarget) {
  const ControlType& type = *control.type;
  // Compiled as a child that shares the type's symbols and values, so the argument text can assign
  // the variables the type declares.
  ScriptProgram* program = script::CompileScript(gui.engine, script::NewHandle, arguments,
                                                 script::ShareParentSymbols | script::ShareParentValues, type.program);
  // The compile error is taken now, because the calls below reset or replace the engine's error
  // text.
  std::string failure = program == nullptr ? script::GetScriptError(gui.engine) : std::string();
  // Its own table even when the arguments fail: otherwise it would share, and change, the type's.
  control.values = script::NewValueTable(gui.engine, type.program);
  if (linkTarget != nullptr) {
    // Only as many cells are linked as both tables hold.
    const std::size_t count = std::min(linkTarget->cells.size(), control.values->cells.size());
    // Cell k of the new table refers to cell k of the owner's table.
    for (std::size_t k = 0; k < count; ++k) control.values->cells[k].link = &linkTarget->cells[k];
  }
  if (program != nullptr) {
    // The compiled arguments run against the control's own table. Positional values are filled
    // from firstParam on: 0 for a control, and the item type's firstParam for an item.
    script::RunScript(gui.engine, program, control.values, true, firstParam);
    // The program compiled, so any error read here comes from running it.
    failure = script::GetScriptError(gui.engine);
    // The argument program is freed at once. Only the values it wrote stay with the control.
    script::FreeScript(gui.engine, program);
  }
  if (!failure.empty()) {
    // The message names the control type, or only "an item" when the type is an item type.
    const std::string owner = type.isItemType ? "an item" : "control type '" + type.name + "'";
    Notice(gui, {}, "the arguments '" + std::string(arguments) + "' of " + owner + " do not fit: " + failure);
  }
  // One state slot per event area, and at least one. Three areas give {0,0,0}, and a type with no
  // areas gets {0}.
  control.areaStates.assign(std::max<std::size_t>(1, type.eventAreas.size()), 0);
  // The content kind gives the control a list for child controls, a list for items, or neither,
  // never both.
  if (type.contentKind == kControlContent) {
    control.children = std::make_unique<ControlList>();
    control.children->owner = &control;
  } else if (type.contentKind == kItemContent) {
    control.items = std::make_unique<ControlList>();
    control.items->owner = &control;
  }
  // Starts in the type's visible look with every area state 0. This also makes the control
  // gui.currentControl.
  ApplyLook(gui, control, type.visible, 0);
}

// Releases what the control holds and every reference the GUI keeps to it (its children and
// items included); the caller removes it from its list.
void ReleaseControl(Gui& gui, Control& control) {
  // Depth first: children and items release their references before this control's table goes.
  for (ControlList* list : {control.children.get(), control.items.get()}) {
    if (list == nullptr) continue;
    for (auto& child : list->controls) ReleaseControl(gui, *child);
  }
  script::FreeValueTable(gui.engine, control.values);
  control.values = nullptr;
  // Items are never entered in either lookup table, so only controls are removed from them.
  if (!control.type->isItemType) {
    // Numbers above kHighestNumber are handles kept in the map. Lower ones are slots, cleared only
    // while the slot still holds this control.
    if (control.id > gfx::kHighestNumber) {
      gui.controlsByHandle.erase(control.id);
    } else if (static_cast<std::size_t>(control.id) < gui.controlsById.size() &&
               gui.controlsById[static_cast<std::size_t>(control.id)] == &control) {
      gui.controlsById[static_cast<std::size_t>(control.id)] = nullptr;
    }
  }
  // When this control's child list is where new controls go, creation falls back to the root list.
  if (control.children != nullptr && gui.currentContainer == control.children.get()) {
    gui.currentContainer = &gui.rootList;
  }
  if (gui.editControl == &control) gui.editControl = nullptr;
  if (gui.currentControl == &control) gui.currentControl = nullptr;
  // pressedArea points into some control's areaStates, so an address range check tells whether it
  // points into this control's slots.
  if (!control.areaStates.empty() && gui.pressedArea >= control.areaStates.data() &&
      gui.pressedArea < control.areaStates.data() + control.areaStates.size()) {
    gui.pressedArea = nullptr;
  }
}

void FreeControl(Gui& gui, Control& control) {
  ReleaseControl(gui, control);
  // Erasing the owning unique_ptr destroys the control. That is why ReleaseControl runs first,
  // while control and its type are still alive.
  auto& siblings = control.parentList->controls;
  siblings.erase(std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == &control; }));
}

void ShowOrHide(Gui& gui, Control& control, int hidden) {
  // Any non-zero value hides the control, and the stored flag is always 0 or 1.
  control.hidden = hidden != 0 ? 1 : 0;
  // Showing applies the visible look again and resets every area state to 0. Hiding changes no
  // look.
  if (control.hidden == 0) ApplyLook(gui, control, control.type->visible, 0);
}

Control* ItemAt(Gui& gui, int id, int position) {
  Control* owner = FindControl(gui, id);
  // A negative position, or one at or past the item count, finds no item, for example position 3
  // of 3 items.
  if (owner == nullptr || owner->items == nullptr || position < 0 ||
      static_cast<std::size_t>(position) >= owner->items->controls.size()) {
    return nullptr;
  }
  return owner->items->controls[static_cast<std::size_t>(position)].get();
}

}  // namespace

// ---------------------------------------------------------------- the Gui record

Gui::Gui(platform::Platform& platform, gfx::GraphicRegistry& graphics, gfx::TypefaceRegistry& typefaces,
         script::ScriptEngine& engine)
    : platform(platform), graphics(graphics), typefaces(typefaces), engine(engine), nextSoundId(kFirstGuiSoundId) {}

Gui::~Gui() {
  // Only the GUI's references and the value tables are released here. The controls themselves go
  // with rootList's unique_ptrs.
  for (auto& control : rootList.controls) ReleaseControl(*this, *control);
  // The engine's host pointer is cleared only if it still refers to this GUI.
  if (engine.hostData == this) engine.hostData = nullptr;
}

// ---------------------------------------------------------------- creation

Control* FindControl(Gui& gui, int id) {
  // Numbers above kHighestNumber are handles given out by CreateControl for id −1.
  if (id > gfx::kHighestNumber) {
    const auto found = gui.controlsByHandle.find(id);
    return found == gui.controlsByHandle.end() ? nullptr : found->second;
  }
  // Negative numbers, −1 included, and slots beyond the table find nothing.
  if (id < 0 || static_cast<std::size_t>(id) >= gui.controlsById.size()) return nullptr;
  return gui.controlsById[static_cast<std::size_t>(id)];
}

Control* CreateControl(Gui& gui, int id, std::string_view typeName, std::string_view arguments) {
  // The guard stays alive for the whole creation, including the run of the argument script.
  const LoopBudgetGuard budget(gui.engine);
  ControlType* type = FindControlType(gui, typeName);
  // A type that exists but has no program is refused as well, with a notice.
  if (type == nullptr || type->program == nullptr) {
    Notice(gui, {}, "no usable control type is named '" + std::string(typeName) + "'");
    return nullptr;
  }
  // −1 asks for a fresh handle. Other negative numbers and numbers in the handle range are refused
  // without a notice.
  if (id < -1 || id > gfx::kHighestNumber) return nullptr;
  if (id >= 0) {
    const auto slot = static_cast<std::size_t>(id);
    // The slot table grows with nullptr entries. For example, id 5 with a table of size 2 makes
    // the size 6.
    if (gui.controlsById.size() <= slot) gui.controlsById.resize(slot + 1, nullptr);
    // An existing control with the same number is freed first, together with its children and
    // items, so the new one replaces it.
    if (Control* previous = gui.controlsById[slot]) FreeControl(gui, *previous);
  }

  // New controls go into the list chosen by SetCurrentContainer, which is the root list after
  // loading starts.
  ControlList& list = *gui.currentContainer;
  list.controls.push_back(std::make_unique<Control>());
  Control& control = *list.controls.back();
  control.parentList = &list;
  control.type = type;
  if (id == -1) {
    // Each handle comes from incrementing nextControlHandle, so a handle is never given out twice.
    control.id = gui.nextControlHandle++;
    gui.controlsByHandle[control.id] = &control;
  } else {
    control.id = id;
    gui.controlsById[static_cast<std::size_t>(id)] = &control;
  }
  InitialiseControl(gui, control, arguments, 0, nullptr);
  return &control;
}

bool SetCurrentContainer(Gui& gui, int id) {
  if (id == -1) {
    gui.currentContainer = &gui.rootList;
    return true;
  }
  Control* control = FindControl(gui, id);
  // Only a control whose content kind gave it a child list can become the container. When this
  // fails the container stays as it was.
  if (control == nullptr || control->children == nullptr) return false;
  gui.currentContainer = control->children.get();
  return true;
}

int AddItem(Gui& gui, int id, int position, std::string_view arguments) {
  const LoopBudgetGuard budget(gui.engine);
  Control* owner = FindControl(gui, id);
  if (owner == nullptr || owner->items == nullptr || owner->type->itemType == nullptr ||
      owner->type->itemType->program == nullptr) {
    return -1;
  }
  auto& items = owner->items->controls;
  // A negative or out-of-range position appends. With 3 items, position 7 gives 3, and position 1
  // inserts before the old item 1 and shifts the later items.
  const std::size_t at = position < 0 || static_cast<std::size_t>(position) >= items.size()
                             ? items.size()
                             : static_cast<std::size_t>(position);
  // insert returns an iterator to the new unique_ptr, so dereferencing it twice gives the item.
  Control& item = **items.insert(items.begin() + static_cast<std::ptrdiff_t>(at), std::make_unique<Control>());
  item.parentList = owner->items.get();
  item.type = owner->type->itemType;
  // The item's cells are linked to its owner's cells, and its arguments fill from the item type's
  // firstParam.
  InitialiseControl(gui, item, arguments, item.type->firstParam, owner->values);
  // Returns the index the item really took, which can differ from the position asked for.
  return static_cast<int>(at);
}

// A number registered again replaces the earlier quad.
void RegisterGuiQuad(Gui& gui, int number, platform::QuadHandle quad) { gui.quadsByNumber[number] = quad; }

// ---------------------------------------------------------------- states and variables

void SetControlHidden(Gui& gui, int id, int hidden) {
  const LoopBudgetGuard budget(gui.engine);
  if (id == -1) {
    // −1 changes only the root list's controls. Nested controls keep their own flags, but dispatch
    // skips them while an ancestor is hidden.
    for (auto& control : gui.rootList.controls) ShowOrHide(gui, *control, hidden);
  } else if (Control* control = FindControl(gui, id)) {
    ShowOrHide(gui, *control, hidden);
  }
}

void SetItemDisabled(Gui& gui, int id, int position, int disabled) {
  const LoopBudgetGuard budget(gui.engine);
  Control* item = ItemAt(gui, id, position);
  if (item == nullptr) return;
  item->disabled = disabled != 0 ? 1 : 0;
  // The enable or disable look is applied with every area state reset to 0.
  ApplyLook(gui, *item, item->disabled != 0 ? item->type->disable : item->type->enable, 0);
}

void SetControlVariable(Gui& gui, int id, std::string_view name, std::string_view text) {
  Control* control = FindControl(gui, id);
  if (control == nullptr) return;
  const std::string key(name);
  // The text is converted from UTF-8 once and used for the control and for each of its items.
  const script::ScriptText value = script::Utf8ToText(text);
  SetExistingVariable(*control, key, value);
  if (control->items == nullptr) return;
  // Each item has its own table, so the name is set in every item that declares it as well.
  for (auto& item : control->items->controls) SetExistingVariable(*item, key, value);
}

std::string GetControlVariable(Gui& gui, int id, std::string_view name) {
  Control* control = FindControl(gui, id);
  // An unknown control, an unknown name and a variable of another type all give the same empty
  // text as an empty String.
  if (control == nullptr) return {};
  std::int32_t type = script::TypeNone;
  const script::ValueCell* cell = ExistingVariable(*control, std::string(name), &type);
  if (cell == nullptr) return {};
  switch (type) {
    case script::TypeInteger:
      return script::TextToUtf8(script::IntegerToText(cell->integer));
    case script::TypeFloat:
      return script::TextToUtf8(script::FloatToText(cell->real));
    case script::TypeString:
      return script::TextToUtf8(cell->text);
    default:
      return {};
  }
}

// ---------------------------------------------------------------- looks

script::ValueCell* CellOf(Control& control, int index) {
  // A released control has no table, and an index outside the table, the negative one included,
  // gives nullptr.
  if (control.values == nullptr || index < 0 || static_cast<std::size_t>(index) >= control.values->cells.size()) {
    return nullptr;
  }
  return &control.values->cells[static_cast<std::size_t>(index)];
}

void SetEffectTime(Control& control, float time) {
  // When the type's timeIndex does not reach a cell, nothing is stored.
  if (script::ValueCell* cell = CellOf(control, control.type->timeIndex)) cell->real = time;
}

int ReportedId(const Control& control) {
  const Control* at = &control;
  // Climbs while the control sits in its owner's items list. A child in a children list reports
  // its own number.
  while (at->parentList != nullptr && at->parentList->owner != nullptr &&
         at->parentList == at->parentList->owner->items.get()) {
    at = at->parentList->owner;
  }
  return at->id;
}

void ApplyLook(Gui& gui, Control& control, const StateLook& look, int areaState) {
  // Set before any script below runs.
  gui.currentControl = &control;
  // −1 leaves the area states alone, for example when a handler fires. Any other value overwrites
  // every slot.
  if (areaState != -1) std::fill(control.areaStates.begin(), control.areaStates.end(), areaState);
  // A look without a design keeps the design the control already has.
  if (look.design != nullptr) control.design = look.design;
  if (control.effect != nullptr) {
    // Each function of the running effect runs once at time 1, so the effect ends in its final
    // state before the new look takes over.
    for (const EffectFunction& function : control.effect->functions) {
      SetEffectTime(control, 1.0f);
      RunStatements(gui, function.term, control.values);
    }
  }
  // Without an effect in the look, effectStart and effect stay as they were.
  if (look.effect == nullptr) return;
  // The look's changes run once, now.
  for (ScriptProgram* change : look.effect->changes) RunStatements(gui, change, control.values);
  for (const EffectSound& sound : look.effect->sounds) {
    // The designed volume is evaluated and clamped to 0–100 even when the entry has no sound.
    const int designed = std::clamp(IntegerOf(gui, sound.volume, control.values), 0, 100);
    if (sound.sound == 0) continue;
    // Scaled by the GUI's effects volume and rounded. Designed 80 at effects 50 gives 40, and
    // designed 75 at 33 gives 24.75, which rounds to 25.
    const int volume = static_cast<int>(std::nearbyint(designed * std::clamp(gui.effectsVolume, 0, 100) / 100.0));
    const platform::ChannelHandle channel = gui.platform.PlaySound(sound.sound, kNewChannelPerPlay);
    // A channel of 0 means nothing plays, so no volume is set.
    if (channel != 0) gui.platform.SetChannelVolume(channel, volume);
  }
  // StepEffect measures the new effect's time from here.
  control.effectStart = gui.platform.ElapsedMilliseconds();
  control.effect = look.effect;
}

}  // namespace kestrava::gui
