/*
 * Carries what the player chose from one design to the next across a reload. ReadMenuValues takes
 * a snapshot of the menu controls' script variables; ChangedValues compares the current values
 * with such a snapshot and keeps those that differ, only for the names in kChoiceVariables and for
 * texts recorded as typed, together with the edit focus and cursor. NoteTypedText adds the
 * variable being edited to the set ChangedValues reads. ApplyValues writes the kept values into
 * the new design's controls wherever a variable of the same name and type exists, and puts the
 * edit focus back.
 */
#include "PreviewValues.h"

#include <algorithm>
#include <iterator>

#include "game/MenuFlow.h"
#include "gui/GuiRecords.h"

namespace kestrava::design_tool {

namespace {

constexpr std::string_view kAnimationTime = "Time";

// Cells of different types never match; float values compare exactly, and for types other than
// integer, float and string only the type is compared, so such cells count as unchanged.
bool SameValue(const script::ValueCell& a, const script::ValueCell& b) {
  if (a.type != b.type) return false;
  switch (a.type) {
    case script::TypeInteger:
      return a.integer == b.integer;
    case script::TypeFloat:
      return a.real == b.real;
    case script::TypeString:
      return a.text == b.text;
    default:
      return true;
  }
}

// The cell of the control's variable, or nullptr when it has none of that name and type.
script::ValueCell* CellOf(gui::Control& control, const std::string& name, std::int32_t type) {
  // Each link from control to program, symbols and cell index is checked before indexing, and the
  // symbol's type must equal the asked type, so a variable whose type changed in the new design
  // keeps its new value.
  if (control.values == nullptr || control.type->program == nullptr) return nullptr;
  const script::SymbolTable* symbols = control.type->program->symbols;
  const script::SymbolEntry* entry = symbols != nullptr ? symbols->Find(name) : nullptr;
  if (entry == nullptr || entry->type != type || entry->index < 0 ||
      static_cast<std::size_t>(entry->index) >= control.values->cells.size()) {
    return nullptr;
  }
  return &control.values->cells[static_cast<std::size_t>(entry->index)];
}

// A linear search of the symbol table for the name whose index is the given cell index; empty when
// none has it or there is no program.
std::string VariableAt(const gui::Control& control, int index) {
  const script::SymbolTable* symbols = control.type->program != nullptr ? control.type->program->symbols : nullptr;
  if (symbols == nullptr) return {};
  for (const auto& [name, entry] : symbols->entries) {
    if (entry.index == index) return name;
  }
  return {};
}

}  // namespace

// Controls without values, program or symbols are passed over; the rest give one entry per
// variable, in the menu table's order.
std::vector<ControlValue> ReadMenuValues(gui::Gui& gui) {
  std::vector<ControlValue> values;
  for (const game::MenuControl& row : game::MenuControls()) {
    const gui::Control* control = gui::FindControl(gui, row.number);
    if (control == nullptr || control->values == nullptr || control->type->program == nullptr) continue;
    const script::SymbolTable* symbols = control->type->program->symbols;
    if (symbols == nullptr) continue;
    for (const auto& [name, entry] : symbols->entries) {
      // The animation time is never recorded, so it is never carried and starts afresh in the new
      // design.
      if (name == kAnimationTime || entry.index < 0 ||
          static_cast<std::size_t>(entry.index) >= control->values->cells.size()) {
        continue;
      }
      values.push_back({row.number, name, control->values->cells[static_cast<std::size_t>(entry.index)]});
    }
  }
  return values;
}

void NoteTypedText(gui::Gui& gui, std::set<VariableKey>& typed) {
  const gui::Control* edited = gui.editControl;
  // Item-type controls and ids above gfx::kHighestNumber are not recorded.
  if (edited == nullptr || edited->type->isItemType || edited->id > gfx::kHighestNumber) return;
  const std::string name = VariableAt(*edited, gui.editVariable);
  if (!name.empty()) typed.emplace(edited->id, name);
}

CarriedValues ChangedValues(gui::Gui& gui, const std::vector<ControlValue>& initial,
                            const std::set<VariableKey>& typed) {
  CarriedValues carried;
  for (ControlValue& now : ReadMenuValues(gui)) {
    const bool typedInto = typed.contains({now.control, now.name});
    const bool chosen =
        std::find(std::begin(kChoiceVariables), std::end(kChoiceVariables), now.name) != std::end(kChoiceVariables);
    if (!typedInto && !chosen) continue;
    const auto before = std::find_if(initial.begin(), initial.end(), [&](const ControlValue& v) {
      return v.control == now.control && v.name == now.name;
    });
    // Unchanged since the snapshot: the new design keeps its own starting value. A variable absent
    // from the snapshot counts as changed.
    if (before != initial.end() && SameValue(before->cell, now.cell)) continue;
    if (typedInto) carried.typed.emplace(now.control, now.name);
    carried.changed.push_back(std::move(now));
  }
  const gui::Control* edited = gui.editControl;
  // The same filter as NoteTypedText; the focused variable counts as typed even when its text
  // equals the snapshot.
  if (edited != nullptr && !edited->type->isItemType && edited->id <= gfx::kHighestNumber) {
    carried.editControl = edited->id;
    carried.editVariable = VariableAt(*edited, gui.editVariable);
    carried.cursor = gui.cursor;
    if (!carried.editVariable.empty()) carried.typed.emplace(edited->id, carried.editVariable);
  }
  return carried;
}

void ApplyValues(gui::Gui& gui, const CarriedValues& carried) {
  for (const ControlValue& value : carried.changed) {
    gui::Control* control = gui::FindControl(gui, value.control);
    script::ValueCell* cell = control != nullptr ? CellOf(*control, value.name, value.cell.type) : nullptr;
    if (cell == nullptr) continue;
    // Float cells get real, all others integer; the text is copied in every case.
    if (value.cell.type == script::TypeFloat) {
      cell->real = value.cell.real;
    } else {
      cell->integer = value.cell.integer;
    }
    cell->text = value.cell.text;
  }
  // A negative editControl means there is no edit focus to restore.
  gui::Control* edited = carried.editControl >= 0 ? gui::FindControl(gui, carried.editControl) : nullptr;
  script::ValueCell* text = edited != nullptr ? CellOf(*edited, carried.editVariable, script::TypeString) : nullptr;
  if (text == nullptr) return;
  gui.editControl = edited;
  // The variable may sit at another index in the new design, so the index is taken from the cell's
  // place in the cells vector.
  gui.editVariable = static_cast<int>(text - edited->values->cells.data());
  // Example: a cursor at 9 over a 5-character text becomes 5.
  gui.cursor = std::min(carried.cursor, static_cast<int>(text->text.size()));
}

}  // namespace kestrava::design_tool
