// What a player changed on the menu controls (a dragged slider, a typed text, a chosen entry)
// and the edit in progress, carried from one design to the next, or to another page.
#pragma once

#include <string>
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

struct CarriedValues {
  std::vector<ControlValue> changed;  // the values that differ from the ones the page began with
  int editControl = -1;               // the menu control being edited, -1 none
  std::string editVariable;
  int cursor = 0;
};

// What differs from the values read when the page was built. The animation time of effects is
// left out: the new controls run their own.
CarriedValues ChangedValues(gui::Gui& gui, const std::vector<ControlValue>& initial);
// Each value where the control still has a variable of that name and type; the edit when its
// control and variable are still there.
void ApplyValues(gui::Gui& gui, const CarriedValues& carried);

}  // namespace kestrava::design_tool
