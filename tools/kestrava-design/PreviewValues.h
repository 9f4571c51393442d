// What a player chose on the menu controls (a dragged slider, a typed text, a chosen entry) and
// the edit in progress, carried from one design to the next, or to another page. What an
// animation is doing (a glow fading, a hover flag) is not carried: the new controls start as the
// game shows them and run their own effects.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "gui/Gui.h"

namespace kestrava::design_tool {

struct ControlValue {
  int control;       // menu control number
  std::string name;  // variable
  script::ValueCell cell;
};

// Every variable of every menu control, as it is now.
std::vector<ControlValue> ReadMenuValues(gui::Gui& gui);

// The variables the game reads back from the menu controls as the player's choice: a slider's
// level and the entry chosen in a list.
inline constexpr std::string_view kChoiceVariables[] = {"Value", "State"};

// A menu control's variable: its number and the variable's name.
using VariableKey = std::pair<int, std::string>;

// Notes the text variable being edited, if any: the player typed into it.
void NoteTypedText(gui::Gui& gui, std::set<VariableKey>& typed);

struct CarriedValues {
  std::vector<ControlValue> changed;  // the choices that differ from the ones the page began with
  std::set<VariableKey> typed;        // the text variables among them that the player typed into
  int editControl = -1;               // the menu control being edited, -1 none
  std::string editVariable;
  int cursor = 0;
};

// The player's choices (the choice variables and the typed texts) that differ from the values
// read when the page was built.
CarriedValues ChangedValues(gui::Gui& gui, const std::vector<ControlValue>& initial,
                            const std::set<VariableKey>& typed);
// Each value where the control still has a variable of that name and type; the edit when its
// control and variable are still there.
void ApplyValues(gui::Gui& gui, const CarriedValues& carried);

}  // namespace kestrava::design_tool
