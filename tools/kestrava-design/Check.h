// kestrava-design check: loads a design as the game does and reports what the game would refuse,
// then what it accepts silently but most likely is a mistake.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "Findings.h"
#include "gui/Gui.h"

namespace kestrava::design_tool {

inline constexpr int kCheckClean = 0, kCheckFindings = 1, kCheckUnreadable = 2;

// Prints the findings to out; returns one of the exit codes above. The files the design names
// that are not beside it are read from the data folder (DataFiles.h): the one given, or the game's.
int RunCheck(const std::string& file, std::ostream& out, const std::string& dataFolder = {});

struct DesignCheck {
  std::vector<Finding> findings;  // sorted
  bool readable = false;          // the file could be read
  bool accepted = false;          // the game would start with it: loaded, every menu control created
};

// Loads the design into the gui as the game does (the gui's fatal handler must be
// RaiseFatalError) and checks it; files the design names that are not beside it come from the
// data folder (the gui's own fallback folder, else the game's data folder). Afterwards the gui holds what was loaded, with the menu
// controls the check created; its notice handler is cleared.
DesignCheck CheckDesign(gui::Gui& gui, const std::string& file);

}  // namespace kestrava::design_tool
