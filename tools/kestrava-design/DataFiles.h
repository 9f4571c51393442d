// Where the design tools find the pictures, typefaces and sounds a design names when they are not
// beside it: in the data folder, where the build puts them. So the committed design
// (assets/Gfx/Controls.xml) can be checked, drawn and previewed where it lies.
#pragma once

#include <optional>
#include <string>

#include "gui/Gui.h"

namespace kestrava::design_tool {

// The data folder: the one given (nothing when it is no folder), or, when none is given, the one
// the game would read (KESTRAVA_DATA, the working directory, build/game beside the tool, the
// installed data; nothing when none holds the game's data).
std::optional<std::string> DesignDataFolder(const std::string& given);

// Lets the GUI read a file the design names from the data folder's design directory (DATA/Gfx/,
// where the game's own design lies) when it is not beside the design. Keeps a folder the GUI was
// given already.
void FindResourcesInDataFolder(gui::Gui& gui, const std::string& given = {});

}  // namespace kestrava::design_tool
