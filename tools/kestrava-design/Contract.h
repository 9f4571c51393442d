// What the game needs of its design beyond loading: the control types its menus create, with
// parameters that take the menus' argument texts, the variables it sets and reads, and handlers
// whose firings it hears.
#pragma once

#include <vector>

#include "Findings.h"
#include "gui/Gui.h"
#include "gui/XmlTree.h"

namespace kestrava::design_tool {

// Creates the menu controls in the loaded Gui as the game does, and reports what the game would
// refuse (errors, with its own message) and what would not work as the menus expect (warnings).
// The tree is the same design, for positions.
void CheckContract(gui::Gui& gui, const gui::XmlTree& tree, std::vector<Finding>& findings);

}  // namespace kestrava::design_tool
